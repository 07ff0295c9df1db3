// Korvex's hands on the pointer under GNOME's Wayland session, where only the
// compositor can see the pointer outside a client's windows, move it, hide it
// on the whole screen or keep it in a box. Both forms of the extension, the
// script for GNOME 43-44 and the module for 45 and later, are made from this
// file, EscapeWatch.js and HolderIndicator.js: it uses Clutter, Gio, GLib
// and Meta, which each form brings in.

const OBJECT_PATH = '@KORVEX_EXTENSION_PATH@';
const BUSY = '@KORVEX_EXTENSION_INTERFACE@.Error.Busy';
const STOPPED = '@KORVEX_EXTENSION_INTERFACE@.Error.Stopped';
const INVALID_ARGS = 'org.freedesktop.DBus.Error.InvalidArgs';

// GNOME 44 moved laters from Meta onto the compositor.
function laters() {
    const compositorLaters = global.compositor?.get_laters?.();
    return compositorLaters ?? {
        add: (type, callback) => Meta.later_add(type, callback),
        remove: id => Meta.later_remove(id),
    };
}

// Mutter 48 took the cursor tracker off the display, onto the backend.
function cursorTracker() {
    return global.backend?.get_cursor_tracker?.() ?? Meta.CursorTracker.get_for_display(global.display);
}

// The monitor under a point: of those nearest across, the nearest up or
// down, so that a point below a short monitor keeps to that monitor rather
// than to a taller one beside it.
function monitorUnder(x, y) {
    const gap = (value, start, length) => Math.max(start - value, value - (start + length - 1), 0);
    let best = null;
    for (let i = 0; i < global.display.get_n_monitors(); i++) {
        const m = global.display.get_monitor_geometry(i);
        const distance = [gap(x, m.x, m.width), gap(y, m.y, m.height)];
        if (best === null || distance[0] < best.distance[0] ||
            (distance[0] === best.distance[0] && distance[1] < best.distance[1]))
            best = { monitor: m, distance };
    }
    return best.monitor;
}

function clamp(value, low, high) {
    return Math.min(Math.max(value, low), high);
}

// The nearest point that lies on a monitor.
function onMonitor(x, y) {
    const m = monitorUnder(x, y);
    return [clamp(x, m.x, m.x + m.width - 1), clamp(y, m.y, m.y + m.height - 1)];
}

function boxOnMonitor(box) {
    const m = monitorUnder(Math.floor((box.left + box.right) / 2), Math.floor((box.top + box.bottom) / 2));
    const left = clamp(box.left, m.x, m.x + m.width - 1);
    const top = clamp(box.top, m.y, m.y + m.height - 1);
    return {
        left, top,
        right: clamp(box.right, left + 1, m.x + m.width),
        bottom: clamp(box.bottom, top + 1, m.y + m.height),
    };
}

class PointerService {
    // folder: the extension's own, a Gio.File.
    constructor(folder) {
        this._folder = folder;
    }

    enable() {
        this._holder = null;
        this._holderWatch = 0;
        this._holderPath = '';
        this._claimed = false;
        this._indicator = null;
        this._escapeWatch = null;
        // Names a person took the pointer back from, each watched until it
        // leaves the bus.
        this._stopped = new Map();
        this._hidden = false;
        this._box = null;
        // The last pull into the box: from where, to where.
        this._pull = null;
        this._lastMoved = null;
        this._movedLater = 0;

        // Clients hear of a virtual device's motion; seat.warp_pointer moves
        // only the shell's own idea of the pointer.
        const seat = Clutter.get_default_backend().get_default_seat();
        this._pointer = seat.create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);

        this._tracker = cursorTracker();
        // Mutter 49 counts those who want the cursor hidden; before it, one
        // flag said whether it shows.
        this._inhibits = typeof this._tracker.inhibit_cursor_visibility === 'function';
        this._trackerSignals = [
            this._tracker.connect('position-invalidated', () => this._onMotion()),
            // Mutter before 49 shows the cursor again at the next motion.
            this._tracker.connect('visibility-changed', () => {
                if (!this._inhibits && this._hidden && this._tracker.get_pointer_visible())
                    this._tracker.set_pointer_visible(false);
            }),
        ];

        const xml = this._folder.get_child('@KORVEX_EXTENSION_INTERFACE@.xml').load_contents(null)[1];
        this._dbus = Gio.DBusExportedObject.wrapJSObject(new TextDecoder().decode(xml), this);
        this._dbus.export(Gio.DBus.session, OBJECT_PATH);
    }

    disable() {
        this._dbus.unexport();
        this._dbus = null;
        this._letGo();
        this._stopped.forEach(watch => Gio.bus_unwatch_name(watch));
        this._stopped.clear();
        this._trackerSignals.forEach(id => this._tracker.disconnect(id));
        this._tracker = null;
        if (this._movedLater)
            laters().remove(this._movedLater);
        this._movedLater = 0;
        this._pointer = null;
    }

    get Version() {
        return @KORVEX_EXTENSION_VERSION@;
    }

    // The executable of the program that holds the pointer, "" when none
    // does or while it is not known yet.
    get Holder() {
        return this._holderPath;
    }

    GetPosition() {
        const [x, y] = global.get_pointer();
        return [x, y];
    }

    // How many of the stage's pixels each way one logical pixel takes (the
    // shell's own scale, 1 in the logical layout), and every monitor on the
    // stage, the primary first.
    GetLayout() {
        const display = global.display;
        const primary = display.get_primary_monitor();
        const order = [primary];
        for (let i = 0; i < display.get_n_monitors(); i++) {
            if (i !== primary)
                order.push(i);
        }
        const monitors = order.map(i => {
            const m = display.get_monitor_geometry(i);
            return [m.x, m.y, m.width, m.height];
        });
        return [St.ThemeContext.get_for_stage(global.stage).scale_factor, monitors];
    }

    MoveToAsync([x, y], invocation) {
        this._asHolder(invocation, false, () => {
            // A move out of the box would only be pulled back at once, and
            // one off every monitor only stopped at an edge.
            this._moveTo(...onMonitor(...this._inBox(x, y)));
        });
    }

    HideAsync(params, invocation) {
        this._asHolder(invocation, true, () => this._setHidden(true));
    }

    ShowAsync(params, invocation) {
        this._asHolder(invocation, false, () => this._setHidden(false));
    }

    ConfineAsync([left, top, right, bottom], invocation) {
        if (right <= left || bottom <= top) {
            invocation.return_dbus_error(INVALID_ARGS,
                `empty or inverted box ${left}, ${top}, ${right}, ${bottom}`);
            return;
        }
        this._asHolder(invocation, true, () => {
            // Where no monitor is, the pointer cannot be held: the box is
            // the part of the monitor under it that it covers, or that
            // monitor's nearest row or column.
            this._box = boxOnMonitor({ left, top, right, bottom });
            this._keepInBox();
        });
    }

    ReleaseAsync(params, invocation) {
        this._asHolder(invocation, false, () => {
            this._box = null;
        });
    }

    ClaimAsync(params, invocation) {
        this._asHolder(invocation, true, () => {
            this._claimed = true;
        });
    }

    // Runs change for the caller unless another name holds the pointer, or
    // a person took it back from the caller. Hide, Confine and Claim make
    // the caller the holder; it stops being one once nothing is held any
    // more, or, after Claim, once it leaves the bus.
    _asHolder(invocation, takes, change) {
        const caller = invocation.get_sender();
        if (this._holder !== null && this._holder !== caller) {
            invocation.return_dbus_error(BUSY, `the pointer is held by ${this._holder}`);
            return;
        }
        if (takes && this._stopped.has(caller)) {
            invocation.return_dbus_error(STOPPED, 'a person took the pointer back from this caller');
            return;
        }
        change();
        if (takes && this._holder === null)
            this._take(caller);
        else if (!this._hidden && this._box === null && !this._claimed)
            this._dropHolder();
        invocation.return_value(null);
    }

    _take(caller) {
        this._holder = caller;
        // A holder that dies or disconnects must not leave the pointer
        // hidden or caught.
        this._holderWatch = Gio.bus_watch_name_on_connection(Gio.DBus.session, caller,
            Gio.BusNameWatcherFlags.NONE, null, () => this._letGo());
        this._indicator = new HolderIndicator(this._folder, () => this._stopHolder());
        this._escapeWatch = new EscapeWatch(() => this._stopHolder());
        this._findHolderPath(caller);
    }

    // The holder's executable, from its process, for a person to see.
    _findHolderPath(caller) {
        Gio.DBus.session.call('org.freedesktop.DBus', '/org/freedesktop/DBus', 'org.freedesktop.DBus',
            'GetConnectionUnixProcessID', new GLib.Variant('(s)', [caller]), new GLib.VariantType('(u)'),
            Gio.DBusCallFlags.NONE, -1, null, (bus, result) => {
                let path;
                try {
                    const [pid] = bus.call_finish(result).deepUnpack();
                    path = GLib.file_read_link(`/proc/${pid}/exe`);
                } catch (error) {
                    path = caller;
                }
                if (this._holder !== caller)
                    return;
                this._holderPath = path;
                this._indicator.showHolder(path);
                this._emitHolderChanged();
            });
    }

    // A person's choice in the top bar, or Esc held: the pointer is freed
    // and shown at once, the holder is told to stop, and it may not take the
    // pointer again while it stays on the bus.
    _stopHolder() {
        const holder = this._holder;
        if (holder === null)
            return;
        this._stopped.set(holder, Gio.bus_watch_name_on_connection(Gio.DBus.session, holder,
            Gio.BusNameWatcherFlags.NONE, null, () => {
                Gio.bus_unwatch_name(this._stopped.get(holder));
                this._stopped.delete(holder);
            }));
        Gio.DBus.session.emit_signal(holder, OBJECT_PATH, '@KORVEX_EXTENSION_INTERFACE@', 'Stop', null);
        this._letGo();
    }

    _letGo() {
        this._box = null;
        if (this._hidden)
            this._setHidden(false);
        this._dropHolder();
    }

    _setHidden(hidden) {
        const changed = hidden !== this._hidden;
        this._hidden = hidden;
        if (!this._inhibits)
            this._tracker.set_pointer_visible(!hidden);
        else if (changed && hidden)
            this._tracker.inhibit_cursor_visibility();
        else if (changed)
            this._tracker.uninhibit_cursor_visibility();
    }

    _dropHolder() {
        if (this._holder === null)
            return;
        Gio.bus_unwatch_name(this._holderWatch);
        this._holderWatch = 0;
        this._holder = null;
        this._claimed = false;
        this._indicator.destroy();
        this._indicator = null;
        this._escapeWatch.destroy();
        this._escapeWatch = null;
        if (this._holderPath !== '') {
            this._holderPath = '';
            this._emitHolderChanged();
        }
    }

    _emitHolderChanged() {
        this._dbus?.emit_property_changed('Holder', new GLib.Variant('s', this._holderPath));
    }

    _inBox(x, y) {
        const box = this._box;
        if (box === null)
            return [x, y];
        return [Math.min(Math.max(x, box.left), box.right - 1),
            Math.min(Math.max(y, box.top), box.bottom - 1)];
    }

    _moveTo(x, y) {
        this._pointer.notify_absolute_motion(GLib.get_monotonic_time(), x, y);
    }

    // No call confines the pointer: it is pulled back as soon as it leaves.
    // The shell stops a pull at a screen's edge and says the pointer moved;
    // the same pull from where it stopped would only be stopped again, and
    // again without end, so it is not made twice.
    _keepInBox() {
        const [x, y] = global.get_pointer();
        const [inX, inY] = this._inBox(x, y);
        if (inX === x && inY === y) {
            this._pull = null;
            return;
        }
        const pull = [x, y, inX, inY];
        if (this._pull?.every((value, i) => value === pull[i]))
            return;
        this._pull = pull;
        this._moveTo(inX, inY);
    }

    _onMotion() {
        this._keepInBox();
        if (!this._movedLater) {
            this._movedLater = laters().add(Meta.LaterType.BEFORE_REDRAW, () => {
                this._movedLater = 0;
                this._emitMoved();
                return GLib.SOURCE_REMOVE;
            });
        }
    }

    _emitMoved() {
        const [x, y] = global.get_pointer();
        if (this._lastMoved && this._lastMoved[0] === x && this._lastMoved[1] === y)
            return;
        this._lastMoved = [x, y];
        this._dbus.emit_signal('Moved', new GLib.Variant('(ii)', [x, y]));
    }
}
