"""A system tray for the live tests, as the items see one: the
org.kde.StatusNotifierWatcher of a session bus, owned by a connection of its
own that answers on a thread of its own and records every item registered;
and what an item shows, read over the bus as a tray would read it."""

import os

from gi.repository import Gio, GLib

from harness.desktop import check
from harness.gnome_shell import BusListener, call, connect

WATCHER = "org.kde.StatusNotifierWatcher"
WATCHER_PATH = "/StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
ITEM_PATH = "/StatusNotifierItem"
MENU = "com.canonical.dbusmenu"
BUS = ("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus")
# RequestName's flag: the name now or never.
DO_NOT_QUEUE = 4

WATCHER_INTERFACE = Gio.DBusNodeInfo.new_for_xml(f"""
<node><interface name="{WATCHER}">
  <method name="RegisterStatusNotifierItem"><arg type="s" direction="in"/></method>
  <method name="RegisterStatusNotifierHost"><arg type="s" direction="in"/></method>
  <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
  <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
  <property name="ProtocolVersion" type="i" access="read"/>
  <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
  <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
  <signal name="StatusNotifierHostRegistered"/>
</interface></node>""").interfaces[0]


class TrayWatcher(BusListener):
    """The tray on the bus at address: seen() is each item registered with
    it, as (the bus name of the item's program, the service it named)."""

    def __init__(self, address):
        super().__init__(address, lambda bus: bus.register_object(WATCHER_PATH, WATCHER_INTERFACE, self._called,
                                                                  self._property, None), timeout=30)
        # Owned once the object answers: an item that finds the name finds the tray.
        reply = call(self._bus, *BUS, "RequestName", "(su)", (WATCHER, DO_NOT_QUEUE))
        check(reply == (1,), f"the watcher's name was not ours: {reply}")

    def _called(self, connection, sender, path, interface, method, params, invocation):
        if method == "RegisterStatusNotifierItem":
            self._add((sender, params.unpack()[0]))
        invocation.return_value(None)

    def _property(self, connection, sender, path, interface, name):
        items = [service for _, service in self.seen()]
        return {"RegisteredStatusNotifierItems": GLib.Variant("as", items),
                "IsStatusNotifierHostRegistered": GLib.Variant("b", True),
                "ProtocolVersion": GLib.Variant("i", 0)}[name]


class TrayItem:
    """An item registered with the tray, seen through a connection of the
    test's own: registered is (the program's bus name, the service named)."""

    def __init__(self, bus, registered):
        self.bus = bus
        self.owner, service = registered
        # An item may name its bus name or its object path alone.
        self.service = self.owner if service.startswith("/") else service
        self.path = service if service.startswith("/") else ITEM_PATH

    def properties(self):
        return call(self.bus, self.service, self.path, "org.freedesktop.DBus.Properties", "GetAll", "(s)",
                    (ITEM,))[0]

    def pid(self):
        return call(self.bus, *BUS, "GetConnectionUnixProcessID", "(s)", (self.owner,))[0]

    def on_bus(self):
        return call(self.bus, *BUS, "NameHasOwner", "(s)", (self.service,))[0]

    def menu(self):
        """The entries of its menu, each (id, label), mnemonics' & left out."""
        _, layout = call(self.bus, self.service, self.properties()["Menu"], MENU, "GetLayout", "(iias)",
                         (0, -1, []))
        entries = []

        def walk(node):
            entry, properties, children = node
            if "label" in properties:
                entries.append((entry, properties["label"].replace("&", "")))
            for child in children:
                walk(child)
        walk(layout)
        return entries

    def click(self, entry):
        call(self.bus, self.service, self.properties()["Menu"], MENU, "Event", "(isvu)",
             (entry, "clicked", GLib.Variant("s", ""), 0))


def korvex_item(s, address, tray, korvex_pid):
    """The first item registered with the tray, seen through a connection of
    the test's own that ends with the session s, checked to be korvex-tray's,
    started by korvex."""
    item = TrayItem(connect(address), tray.seen()[tray.wait("korvex's item", lambda registered: True)])
    s.at_end(lambda: item.bus.close_sync(None))
    state = process_state(item.pid())
    check(state and state[1:] == (korvex_pid, "korvex-tray"), f"the item's program: {state}")
    return item


def process_state(pid):
    """A process's state letter (Z: ended, not yet reaped), its parent and
    its name; None once it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            stat = f.read()
    except OSError:
        return None
    # The name, in parentheses, may hold spaces and parentheses itself.
    name = stat[stat.index("(") + 1:stat.rindex(")")]
    state, parent = stat[stat.rindex(")") + 2:].split()[:2]
    return state, int(parent), name


def running(pid):
    state = process_state(pid)
    return state is not None and state[0] != "Z"


def helpers(parent, name="korvex-tray"):
    """The processes of that name a process started, ended ones included
    until it reaps them."""
    return [int(pid) for pid in filter(str.isdigit, os.listdir("/proc"))
            if (process_state(pid) or (None, None, None))[1:] == (parent, name)]
