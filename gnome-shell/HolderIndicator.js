// Korvex's place in the top bar: shown while a program holds the pointer
// through the extension, it names that program and lets a person take the
// pointer back. Uses Gio, GLib, Main, PanelMenu, PopupMenu and St, which each
// form brings in.

const INDICATOR_ROLE = '@KORVEX_EXTENSION_UUID@';

// What the menu says of the program at path, "" while it is not known yet.
function holderWords(path) {
    const name = GLib.path_get_basename(path);
    if (name === 'korvex')
        return {state: 'Korvex is running', stop: 'Stop Korvex'};
    if (path === '')
        return {state: 'A program holds the pointer', stop: 'Take the pointer back'};
    return {state: `${name} holds the pointer`, stop: `Take the pointer back from ${name}`};
}

class HolderIndicator {
    // folder: the extension's own, a Gio.File; onStop: called when a person
    // chooses to take the pointer back.
    constructor(folder, onStop) {
        this._button = new PanelMenu.Button(0.0, 'Korvex', false);
        this._button.add_child(new St.Icon({
            gicon: Gio.FileIcon.new(folder.get_child('korvex.png')),
            style_class: 'system-status-icon',
        }));
        this._state = new PopupMenu.PopupMenuItem('', {reactive: false, can_focus: false});
        this._stop = new PopupMenu.PopupMenuItem('');
        this._stop.connect('activate', onStop);
        this._button.menu.addMenuItem(this._state);
        this._button.menu.addMenuItem(this._stop);
        this.showHolder('');
        Main.panel.addToStatusArea(INDICATOR_ROLE, this._button);
    }

    // path: the holder's executable, "" while it is not known.
    showHolder(path) {
        const words = holderWords(path);
        this._state.label.text = words.state;
        this._stop.label.text = words.stop;
    }

    destroy() {
        this._button.destroy();
        this._button = null;
    }
}
