#pragma once

#include <cstdint>
#include <string>

// The game's one way to the analytics service. Class-level only; every
// operation catches its own errors, logs them and returns.
class CustomAnalytics {
public:
    CustomAnalytics() = delete;

    static void logLevelStarted(const std::string& level, const std::string& levelNo);
    static void logLevelStarted(const std::string& world, const std::string& level, const std::string& levelNo);
    static void logLevelFailed(const std::string& level, const std::string& levelNo);
    static void logLevelFailed(const std::string& world, const std::string& level, const std::string& levelNo);
    static void logLevelCompleted(const std::string& level, const std::string& levelNo);
    static void logLevelCompleted(const std::string& world, const std::string& level, const std::string& levelNo);
    static void logDesignEvent(const std::string& eventName);
    static void logNotificationOpened(const std::string& level);
    static std::int32_t getConsentValue();

    // Cache of the stored "ConsentValue"; -1 until first read.
    static inline std::int32_t ConsentValue = -1;
    static void reset_for_tests() { ConsentValue = -1; }
};
