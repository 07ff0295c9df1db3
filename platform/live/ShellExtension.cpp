#include "platform/live/ShellExtension.h"

#include <dbus/dbus.h>

#include <cstdlib>
#include <memory>

namespace platform::live {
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

// The variant's unsigned number, or 0.
unsigned VariantNumber(DBusMessage* reply) {
  DBusMessageIter args;
  DBusMessageIter variant;
  if (!dbus_message_iter_init(reply, &args) || dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_VARIANT) return 0;
  dbus_message_iter_recurse(&args, &variant);
  if (dbus_message_iter_get_arg_type(&variant) != DBUS_TYPE_UINT32) return 0;
  dbus_uint32_t value = 0;
  dbus_message_iter_get_basic(&variant, &value);
  return value;
}

}  // namespace

// Asked through libdbus itself rather than Qt: Qt's bus thread, started
// before any QGuiApplication, would outlive main when korvex refuses to run.
unsigned ShellExtensionVersion() {
  // Without an address the bus library would try to start a bus of its own.
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address == nullptr || *address == '\0') return 0;
  DBusError error;
  dbus_error_init(&error);
  std::unique_ptr<DBusConnection, CloseConnection> bus(dbus_connection_open_private(address, &error));
  if (!bus || !dbus_bus_register(bus.get(), &error)) {
    dbus_error_free(&error);
    return 0;
  }
  std::unique_ptr<DBusMessage, UnrefMessage> get(dbus_message_new_method_call(
      kShellService, kExtensionPath, DBUS_INTERFACE_PROPERTIES, "Get"));
  const char* interface = kExtensionInterface;
  const char* property = "Version";
  if (!get || !dbus_message_append_args(get.get(), DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &property,
                                        DBUS_TYPE_INVALID)) {
    return 0;
  }
  std::unique_ptr<DBusMessage, UnrefMessage> reply(
      dbus_connection_send_with_reply_and_block(bus.get(), get.get(), kAskMs, &error));
  dbus_error_free(&error);
  return reply ? VariantNumber(reply.get()) : 0;
}

}  // namespace platform::live
