// Esc held down for two seconds, whichever program has the keyboard, seen
// without taking a key from anyone. While a program has the focus, mutter
// hands it the key's own press and release and never shows them to the
// shell: the shell sees only the repeats mutter makes of a held key, every
// repeat-interval ms from delay ms after the press, until the key is let go
// or another key is pressed or let go. Without key repeat, only a hold while
// the shell itself has the keyboard is seen. Uses Clutter and Gio, which
// each form brings in.

const ESCAPE_HOLD_MS = 2000;
// A longer gap than the repeat interval and this between two repeats means
// the key was let go and pressed again in between.
const REPEAT_SLACK_MS = 100;

class EscapeWatch {
    // onHeld: called once for each hold.
    constructor(onHeld) {
        this._onHeld = onHeld;
        this._keyboard = new Gio.Settings({schema_id: 'org.gnome.desktop.peripherals.keyboard'});
        this._since = null;
        this._last = 0;
        this._told = false;
        this._signal = global.stage.connect('captured-event', (stage, event) => {
            this._see(event);
            return Clutter.EVENT_PROPAGATE;
        });
    }

    destroy() {
        global.stage.disconnect(this._signal);
    }

    _see(event) {
        const type = event.type();
        if (type !== Clutter.EventType.KEY_PRESS && type !== Clutter.EventType.KEY_RELEASE)
            return;
        const time = event.get_time();
        if (type === Clutter.EventType.KEY_RELEASE || event.get_key_symbol() !== Clutter.KEY_Escape) {
            this._since = null;
            return;
        }
        const repeated = (event.get_flags() & Clutter.EventFlags.FLAG_REPEATED) !== 0;
        if (!repeated) {
            this._since = time;
            this._told = false;
        } else if (this._since === null ||
                   time - this._last > this._keyboard.get_uint('repeat-interval') + REPEAT_SLACK_MS) {
            // The first repeat of a press the shell did not see.
            this._since = time - this._keyboard.get_uint('delay');
            this._told = false;
        }
        this._last = time;
        if (!this._told && time - this._since >= ESCAPE_HOLD_MS) {
            this._told = true;
            this._onHeld();
        }
    }
}
