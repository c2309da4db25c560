// Whether a screen reader runs, asked of the accessibility bus over D-Bus. libdbus is
// opened at run time, as SDL opens it, so the game starts where it is missing; the
// question is asked on a thread of its own, because a session bus that hangs would hold
// libdbus's connection and its Hello for 25 seconds, and the game's start waits for the
// answer a quarter of a second at most.
#include "speech/ofScreenReaderLinux.h"

#include "ofLog.h"

#include <SDL.h>
#include <dbus/dbus.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace {

constexpr const char* kDBusLibraryName = "libdbus-1.so.3";
constexpr auto kLongestWait = std::chrono::milliseconds(250);
constexpr int kReplyTimeoutMs = 200;

struct DBusLibrary {
    decltype(&dbus_error_init) error_init;
    decltype(&dbus_error_free) error_free;
    decltype(&dbus_connection_open_private) connection_open_private;
    decltype(&dbus_bus_register) bus_register;
    decltype(&dbus_connection_set_exit_on_disconnect) connection_set_exit_on_disconnect;
    decltype(&dbus_connection_close) connection_close;
    decltype(&dbus_connection_unref) connection_unref;
    decltype(&dbus_message_new_method_call) message_new_method_call;
    decltype(&dbus_message_set_auto_start) message_set_auto_start;
    decltype(&dbus_message_append_args) message_append_args;
    decltype(&dbus_connection_send_with_reply_and_block) connection_send_with_reply_and_block;
    decltype(&dbus_message_iter_init) message_iter_init;
    decltype(&dbus_message_iter_get_arg_type) message_iter_get_arg_type;
    decltype(&dbus_message_iter_recurse) message_iter_recurse;
    decltype(&dbus_message_iter_get_basic) message_iter_get_basic;
    decltype(&dbus_message_unref) message_unref;
};

#define OF_DBUS_FUNCTIONS(X)                                                                                 \
    X(error_init) X(error_free) X(connection_open_private) X(bus_register) X(connection_set_exit_on_disconnect) \
    X(connection_close) X(connection_unref) X(message_new_method_call) X(message_set_auto_start)                \
    X(message_append_args) X(connection_send_with_reply_and_block) X(message_iter_init)                         \
    X(message_iter_get_arg_type) X(message_iter_recurse) X(message_iter_get_basic) X(message_unref)

bool lookUpDBus(DBusLibrary& table)
{
    void* library = SDL_LoadObject(kDBusLibraryName);
    if (!library)
        return false;
    bool found = true;
#define OF_DBUS_LOOK_UP(name)                                                                               \
    table.name = reinterpret_cast<decltype(table.name)>(SDL_LoadFunction(library, "dbus_" #name)); \
    found = found && table.name;
    OF_DBUS_FUNCTIONS(OF_DBUS_LOOK_UP)
#undef OF_DBUS_LOOK_UP
    return found;
}

// The session bus's address as libdbus would find it, without its last resort: with
// neither of these, libdbus would launch a bus of its own for the X display.
std::string sessionBusAddress()
{
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return address;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return "";
    std::string socket = std::string(runtime) + "/bus";
    struct stat status {};
    if (stat(socket.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode))
        return "";
    return "unix:path=" + socket;
}

struct BusAnswer {
    bool running = false;
    std::string trouble;   // why the bus could not tell; empty when it did
};

// The reply's one argument, a variant holding a boolean.
bool readBoolean(const DBusLibrary& dbus, DBusMessage* reply)
{
    DBusMessageIter iter, inside;
    if (!dbus.message_iter_init(reply, &iter) || dbus.message_iter_get_arg_type(&iter) != DBUS_TYPE_VARIANT)
        return false;
    dbus.message_iter_recurse(&iter, &inside);
    if (dbus.message_iter_get_arg_type(&inside) != DBUS_TYPE_BOOLEAN)
        return false;
    dbus_bool_t value = FALSE;
    dbus.message_iter_get_basic(&inside, &value);
    return value;
}

// One Get of the property. The accessibility bus is not started for it: a desktop
// whose screen reader runs has it running already.
BusAnswer askA11yStatus(const DBusLibrary& dbus, DBusConnection* connection)
{
    DBusMessage* call = dbus.message_new_method_call("org.a11y.Bus", "/org/a11y/bus",
                                                     "org.freedesktop.DBus.Properties", "Get");
    if (!call)
        return {false, "no memory for a D-Bus message"};
    const char* interface = "org.a11y.Status";
    const char* property = "ScreenReaderEnabled";
    dbus.message_append_args(call, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &property, DBUS_TYPE_INVALID);
    dbus.message_set_auto_start(call, FALSE);
    DBusError error;
    dbus.error_init(&error);
    DBusMessage* reply = dbus.connection_send_with_reply_and_block(connection, call, kReplyTimeoutMs, &error);
    dbus.message_unref(call);
    BusAnswer answer;
    if (reply) {
        answer.running = readBoolean(dbus, reply);
        dbus.message_unref(reply);
    } else {
        answer.trouble = std::string("no accessibility bus (") + (error.message ? error.message : "no reply") + ")";
    }
    dbus.error_free(&error);
    return answer;
}

BusAnswer askBus(const DBusLibrary& dbus, const std::string& address)
{
    DBusError error;
    dbus.error_init(&error);
    DBusConnection* connection = dbus.connection_open_private(address.c_str(), &error);
    if (connection && !dbus.bus_register(connection, &error)) {
        dbus.connection_close(connection);
        dbus.connection_unref(connection);
        connection = nullptr;
    }
    if (!connection) {
        BusAnswer answer{false, std::string("no session bus (") + (error.message ? error.message : "?") + ")"};
        dbus.error_free(&error);
        return answer;
    }
    // A bus that goes away must not end the program, as libdbus would by default.
    dbus.connection_set_exit_on_disconnect(connection, FALSE);
    BusAnswer answer = askA11yStatus(dbus, connection);
    dbus.connection_close(connection);
    dbus.connection_unref(connection);
    return answer;
}

// Where the asking thread leaves its answer; shared, as the thread may outlive the wait.
struct BusMailbox {
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
    BusAnswer answer;
};

BusAnswer askBusWithin(const DBusLibrary& dbus, const std::string& address)
{
    auto mailbox = std::make_shared<BusMailbox>();
    std::thread([mailbox, &dbus, address] {
        BusAnswer answer = askBus(dbus, address);
        std::lock_guard<std::mutex> lock(mailbox->mutex);
        mailbox->answer = answer;
        mailbox->done = true;
        mailbox->answered.notify_one();
    }).detach();
    std::unique_lock<std::mutex> lock(mailbox->mutex);
    if (!mailbox->answered.wait_for(lock, kLongestWait, [&] { return mailbox->done; }))
        return {false, "the session bus did not answer in time"};
    return mailbox->answer;
}

}  // namespace

bool ofScreenReaderRunning()
{
    // Kept for the program's life: the asking thread may still use it after a late answer.
    static DBusLibrary dbus{};
    static const bool found = lookUpDBus(dbus);
    std::string address = sessionBusAddress();
    BusAnswer answer;
    if (!found)
        answer.trouble = std::string("no libdbus (") + SDL_GetError() + ")";
    else if (address.empty())
        answer.trouble = "no session bus";
    else
        answer = askBusWithin(dbus, address);
    if (!answer.trouble.empty())
        ofLogNotice("ofSpeech",
                    "cannot tell whether a screen reader runs: " + answer.trouble + "; narration starts off");
    return answer.running;
}
