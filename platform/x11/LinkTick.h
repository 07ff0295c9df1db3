// What a presenter reads from the pointer link and sends down it each tick.
#pragma once

#include "platform/Frame.h"
#include "platform/x11/PointerCommit.h"
#include "platform/x11/PointerLink.h"

namespace platform::x11 {

// The tick's input: where the pointer is on the scene's screen, the
// screen's size, the desktop around it and whether the sound file is there,
// in the link's desktop pixels.
TTickInput ReadTickInput(TPointerLink& pointer);

// Sends what changed in the wish since the last commit; requests to the X
// server wait for the tick's flush.
void CommitPointer(const TPointerWish& wish, TLinkState& state, TPointerLink& pointer);

}  // namespace platform::x11
