#include "platform/x11/ShellExtension.h"

#include <dbus/dbus.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>

namespace platform::x11 {
namespace {

// A shell that runs answers within milliseconds; one that hangs must not
// hold korvex's start for long.
constexpr int kAskMs = 3000;

struct CloseConnection {
  void operator()(DBusConnection* c) const {
    dbus_connection_close(c);
    dbus_connection_unref(c);
  }
};
struct UnrefMessage {
  void operator()(DBusMessage* m) const { dbus_message_unref(m); }
};
using TConnection = std::unique_ptr<DBusConnection, CloseConnection>;
using TMessage = std::unique_ptr<DBusMessage, UnrefMessage>;

// A call with string arguments; its reply, or nothing.
TMessage Ask(DBusConnection* bus, const char* path, const char* interface, const char* method,
             std::initializer_list<const char*> strings) {
  TMessage call(dbus_message_new_method_call(kShellService, path, interface, method));
  if (!call) return nullptr;
  for (const char* s : strings) {
    if (!dbus_message_append_args(call.get(), DBUS_TYPE_STRING, &s, DBUS_TYPE_INVALID)) return nullptr;
  }
  DBusError error;
  dbus_error_init(&error);
  TMessage reply(dbus_connection_send_with_reply_and_block(bus, call.get(), kAskMs, &error));
  dbus_error_free(&error);
  return reply;
}

// Opens the reply's variant; false where it holds no value of the type.
bool OpenVariant(DBusMessage* reply, int type, DBusMessageIter& variant) {
  DBusMessageIter args;
  if (!dbus_message_iter_init(reply, &args) || dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_VARIANT) return false;
  dbus_message_iter_recurse(&args, &variant);
  return dbus_message_iter_get_arg_type(&variant) == type;
}

// The variant's unsigned number, or 0.
unsigned VariantNumber(DBusMessage* reply) {
  DBusMessageIter variant;
  if (!OpenVariant(reply, DBUS_TYPE_UINT32, variant)) return 0;
  dbus_uint32_t value = 0;
  dbus_message_iter_get_basic(&variant, &value);
  return value;
}

// The number before the first dot of the variant's string ("43" of "43.9"),
// or 0.
unsigned VariantMajor(DBusMessage* reply) {
  DBusMessageIter variant;
  if (!OpenVariant(reply, DBUS_TYPE_STRING, variant)) return 0;
  const char* text = nullptr;
  dbus_message_iter_get_basic(&variant, &text);
  unsigned major = 0;
  std::from_chars(text, text + std::strlen(text), major);
  return major;
}

// GNOME Shell's numbers for an extension's state: 43 calls 1 and 2 enabled
// and disabled, 45 and later active and inactive.
TExtensionState StateOf(double state) {
  switch (static_cast<int>(state)) {
    case 1:
      return TExtensionState::Active;
    case 2:
    case 6:  // loaded, never turned on
    case 7:  // turning off
      return TExtensionState::Off;
    case 3:
      return TExtensionState::Failed;
    case 4:
      return TExtensionState::OutOfDate;
    case 99:
      return TExtensionState::Missing;
    default:
      return TExtensionState::Unknown;
  }
}

// GetExtensionInfo's dictionary: its "state" and "error"; an empty one for
// an extension the shell does not know.
TExtensionInfo InfoOf(DBusMessage* reply) {
  DBusMessageIter args;
  DBusMessageIter entries;
  if (!dbus_message_iter_init(reply, &args) || dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_ARRAY) return {};
  TExtensionInfo info{TExtensionState::Missing, ""};
  for (dbus_message_iter_recurse(&args, &entries); dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_DICT_ENTRY;
       dbus_message_iter_next(&entries)) {
    DBusMessageIter entry;
    DBusMessageIter value;
    dbus_message_iter_recurse(&entries, &entry);
    if (dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_STRING) continue;
    const char* key = nullptr;
    dbus_message_iter_get_basic(&entry, &key);
    if (!dbus_message_iter_next(&entry) || dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_VARIANT) continue;
    dbus_message_iter_recurse(&entry, &value);
    if (std::strcmp(key, "state") == 0 && dbus_message_iter_get_arg_type(&value) == DBUS_TYPE_DOUBLE) {
      double state = 0;
      dbus_message_iter_get_basic(&value, &state);
      info.State = StateOf(state);
    } else if (std::strcmp(key, "error") == 0 && dbus_message_iter_get_arg_type(&value) == DBUS_TYPE_STRING) {
      const char* error = nullptr;
      dbus_message_iter_get_basic(&value, &error);
      info.Error = error;
    }
  }
  return info;
}

}  // namespace

// Asked through libdbus itself rather than Qt: Qt's bus thread, started
// before any QGuiApplication, would outlive main when korvex refuses to run.
TExtensionAnswer AskShellExtension() {
  // Without an address the bus library would try to start a bus of its own.
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address == nullptr || *address == '\0') return {};
  DBusError error;
  dbus_error_init(&error);
  TConnection bus(dbus_connection_open_private(address, &error));
  if (!bus || !dbus_bus_register(bus.get(), &error)) {
    dbus_error_free(&error);
    return {};
  }
  TExtensionAnswer answer;
  if (TMessage reply =
          Ask(bus.get(), kExtensionPath, DBUS_INTERFACE_PROPERTIES, "Get", {kExtensionInterface, "Version"})) {
    answer.Version = VariantNumber(reply.get());
  }
  if (TMessage reply =
          Ask(bus.get(), "/org/gnome/Shell", "org.gnome.Shell.Extensions", "GetExtensionInfo", {kExtensionUuid})) {
    answer.Info = InfoOf(reply.get());
  }
  if (TMessage reply =
          Ask(bus.get(), "/org/gnome/Shell", DBUS_INTERFACE_PROPERTIES, "Get", {kShellService, "ShellVersion"})) {
    answer.ShellMajor = VariantMajor(reply.get());
  }
  return answer;
}

}  // namespace platform::x11
