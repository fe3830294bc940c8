/*
 * Builds event names from level and event texts, records them with the engine's analytics service
 * and echoes them to the plain log. The log methods run their steps inside guarded, so an
 * exception from building, sending or logging skips the remaining steps and becomes one log line
 * instead of reaching the caller. Recording comes before logging, so a failed send leaves only the
 * error line. getConsentValue stands apart: it reads the key-value store through a static cache.
 */
#include "services/CustomAnalytics.h"

#include <cxxabi.h>

#include <algorithm>
#include <exception>
#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/AnalyticsService.h"
#include "platform/store/KeyValueStore.h"
#include "state/StoredKeys.h"

namespace {

std::string blanks_to_underscores(std::string text) {
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}

void send(const std::string& event_name) { platform::Engine::current().analytics().record(event_name); }

// Kind, message and where it arose, for the error line.
std::string describe_current_error(const char* where) {
    std::string kind = "unknown error";
    if (const std::type_info* type = abi::__cxa_current_exception_type()) {
        int status = 0;
        char* demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
        // A type name such as "St11logic_error" becomes "std::logic_error"; if demangling fails,
        // the raw name is used.
        kind = status == 0 && demangled ? demangled : type->name();
        // __cxa_demangle returns a malloc'ed buffer, so it is released with free once kind holds
        // its own copy; free accepts null.
        std::free(demangled);
    }
    std::string message;
    try {
        // Rethrowing reaches the message without knowing the type beforehand. With no exception
        // being handled this would call std::terminate, so describe_current_error may only be
        // called from inside a catch block, as guarded does.
        throw;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "(no message)";
    }
    return kind + ": " + message + " (in CustomAnalytics::" + where + ")";
}

// Runs one operation's steps; any error ends them and leaves one log line.
template <class Steps>
void guarded(const char* where, Steps&& steps) {
    try {
        steps();
    } catch (...) {
        const std::string line = "Analytics: Error in Analytics: " + describe_current_error(where);
        try {
            platform::log_plain(line);
        } catch (...) {
            // The log itself is what failed: the caller still goes on.
        }
    }
}

}  // namespace

void CustomAnalytics::logLevelStarted(const std::string& level, const std::string& levelNo) {
    guarded("logLevelStarted", [&] {
        const std::string level_name = blanks_to_underscores(level);
        // Level "Toy Park" with levelNo "3" records "level_started_Toy_Park_3"; only the level has
        // its blanks replaced.
        send("level_started_" + level_name + "_" + levelNo);
        platform::log_plain("Analytics:" + level_name + levelNo);
    });
}

// The world does not enter the event name, so equal level and number in two worlds count as the
// same event.
void CustomAnalytics::logLevelStarted(const std::string& /*world*/, const std::string& level,
                                      const std::string& levelNo) {
    guarded("logLevelStarted", [&] {
        const std::string level_name = blanks_to_underscores(level);
        send("level_started_" + level_name + "_" + levelNo);
        platform::log_plain("Analytics: level_started" + level_name + "_" + levelNo);
    });
}

void CustomAnalytics::logLevelFailed(const std::string& level, const std::string& levelNo) {
    guarded("logLevelFailed", [&] {
        const std::string name = "level_failed_" + blanks_to_underscores(level) + "_" + levelNo;
        send(name);
        platform::log_plain("Analytics: " + name);
    });
}

void CustomAnalytics::logLevelFailed(const std::string& world, const std::string& level,
                                     const std::string& levelNo) {
    guarded("logLevelFailed", [&] {
        const std::string level_name = blanks_to_underscores(level);
        const std::string name = "level_failed_" + level_name + "_" + levelNo;
        send(name);
        platform::log_plain("Analytics: " + name);
        // The world appears only in this second log line, with its blanks kept; the recorded event
        // is the same as without a world.
        platform::log_plain("Analytics: logLevelFailed:" + world + ":" + level_name + ":" + levelNo);
    });
}

void CustomAnalytics::logLevelCompleted(const std::string& level, const std::string& levelNo) {
    guarded("logLevelCompleted", [&] {
        const std::string name = "level_completed_" + blanks_to_underscores(level) + "_" + levelNo;
        send(name);
        platform::log_plain("Analytics: " + name);
    });
}

void CustomAnalytics::logLevelCompleted(const std::string& /*world*/, const std::string& level,
                                        const std::string& levelNo) {
    // Needs no guard here, since the overload called runs its own steps guarded.
    logLevelCompleted(level, levelNo);
}

void CustomAnalytics::logDesignEvent(const std::string& eventName) {
    guarded("logDesignEvent", [&] {
        const std::string name = blanks_to_underscores(eventName);
        send(name);
        platform::log_plain("Analytics: " + name);
    });
}

void CustomAnalytics::logNotificationOpened(const std::string& level) {
    guarded("logNotificationOpened", [&] {
        const std::string name = "Open_" + level;
        send(name);
        platform::log_plain("level  " + level);
        platform::log_plain("Analytics: " + name);
    });
}

std::int32_t CustomAnalytics::getConsentValue() {
    // A cached value of 1 or less is read from the store again on each call, so a later change is
    // picked up; 2 or more is returned from the cache without another read.
    if (ConsentValue <= 1) ConsentValue = platform::Engine::current().store().get_int(StoredKeys::ConsentValue);
    return ConsentValue;
}
