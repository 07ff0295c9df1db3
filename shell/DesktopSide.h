// The live desktop's side of the seam, as the session decided: the X
// server's (GNOME's Wayland session included, through Xwayland), or KWin's
// on KDE Plasma's Wayland session.
#pragma once

#include <memory>
#include <string>

#include "platform/Presenter.h"
#include "platform/x11/DisplayCheck.h"
#include "platform/x11/PointerLink.h"

// Readies Qt for the route's windows; called before the QGuiApplication is
// made.
void PrepareQt(platform::x11::TRoute route);

// Opens the link the pointer goes through; null, and why in problem, when
// it cannot.
std::unique_ptr<platform::x11::TPointerLink> OpenPointer(platform::x11::TRoute route, std::string& problem);

// The presenter of the overlay, taking the pointer through the link, which
// must outlive it.
std::unique_ptr<platform::TPresenter> MakePresenter(const platform::x11::TDisplayCheck& check,
                                                    platform::x11::TPointerLink& pointer);
