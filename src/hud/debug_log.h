// A static logging front over rt::Log: each call goes on unchanged at its level (information,
// warning, error; an exception at the error level with its type). A message is any value that
// reads as text (strings, numbers, anything with operator<<). The runtime's log has no context
// slot, so a context object is accepted and not printed. The game logs through rt::Log itself.
#pragma once

#include <exception>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/log.h"
#include "platform/data/format.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class DebugLog {
public:
    template <class T>
    static void Log(const T& message) { rt::Log::info(Text(message)); }
    template <class T>
    static void Log(const T& message, const rt::GameObject* /*context*/) { rt::Log::info(Text(message)); }
    template <class T>
    static void LogWarning(const T& message) { rt::Log::warning(Text(message)); }
    template <class T>
    static void LogWarning(const T& message, const rt::GameObject* /*context*/) { rt::Log::warning(Text(message)); }
    template <class T>
    static void LogError(const T& message) { rt::Log::error(Text(message)); }
    template <class T>
    static void LogError(const T& message, const rt::GameObject* /*context*/) { rt::Log::error(Text(message)); }

    // "{0}"-style formats (rt::Format::apply); a bad placeholder throws std::invalid_argument.
    template <class... A>
    static void LogFormat(std::string_view format, const A&... args) { rt::Log::info(rt::Format::apply(format, args...)); }
    template <class... A>
    static void LogWarningFormat(std::string_view format, const A&... args) {
        rt::Log::warning(rt::Format::apply(format, args...));
    }
    template <class... A>
    static void LogErrorFormat(std::string_view format, const A&... args) {
        rt::Log::error(rt::Format::apply(format, args...));
    }

    // "<exception type>: <what>" at the error level.
    static void LogException(const std::exception& exception);
    static void LogException(const std::exception& exception, const rt::GameObject* context);

    // How a message reads.
    template <class T>
    static std::string Text(const T& message) {
        if constexpr (std::is_same_v<T, bool>) {
            return message ? "True" : "False";
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(message));
        } else {
            std::ostringstream out;
            out << message;
            return out.str();
        }
    }
};

}  // namespace game
