// The one logging facade: formatted rich-text entries kept for the process, mirrored to the
// engine's log and shown by the optional debug console.
#pragma once

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"

class DebugScrollView;

namespace org::velmora::framework::test {
class DebugRightButton;
}

namespace org::velmora::framework::debug {

// The text form of a log message: any printable value; an absent one (null pointer, empty
// optional, nothing given) is the empty text. Built in place for one call, never stored.
class LogMessage {
public:
    LogMessage() = default;
    LogMessage(std::string_view text) : view_(text) {}
    LogMessage(const std::string& text) : view_(text) {}
    LogMessage(const char* text) : view_(text ? std::string_view(text) : std::string_view()) {}
    LogMessage(char* text) : LogMessage(static_cast<const char*>(text)) {}
    LogMessage(std::nullptr_t) {}
    template <typename T>
    requires(!std::is_convertible_v<const T&, std::string_view> && !std::is_pointer_v<T>)
        LogMessage(const T& value)
        : owned_(ToText(value)), view_(owned_) {}
    template <typename T>
    LogMessage(const std::optional<T>& value) {
        if (value) {
            owned_ = ToText(*value);
            view_ = owned_;
        }
    }
    // Pointers print their target, or nothing when null.
    template <typename T>
    requires(!std::is_same_v<std::remove_cv_t<T>, char>) LogMessage(T* value) {
        if (value) {
            owned_ = ToText(*value);
            view_ = owned_;
        }
    }
    LogMessage(const LogMessage&) = delete;
    LogMessage& operator=(const LogMessage&) = delete;

    std::string_view text() const { return view_; }

private:
    template <typename T>
    static std::string ToText(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else {
            std::ostringstream out;
            out << value;
            return out.str();
        }
    }

    std::string owned_;
    std::string_view view_;
};

class Log {
public:
    enum class LogType {
        DEBUG = 0,
        ERROR = 1,
        SUCCESS = 2,
        NOT_IMPLEMENTED = 3,
        IDEA = 4,
        TEMP = 5
    };

    // One recorded entry: its type and its formatted rich-text line.
    class LogData {
    public:
        LogData(LogType type, std::string text) : Type(type), Text(std::move(text)) {}
        const LogType Type;
        const std::string Text;
    };

    // Every entry of the process, oldest first; only the console's clear removes them.
    static std::vector<LogData> Logs;

    // Finds the console (when it was created), hooks the engine's exceptions, logs the ideas.
    static void Init();

    // A DEBUG entry; an absent message is "".
    static void D(std::string_view title, LogMessage message = {}) {
        LogText(LogType::DEBUG, title, message.text());
    }
    // An ERROR entry, written to the engine's log as an error; raises the error badge.
    static void E(std::string_view title, LogMessage message = {}) {
        LogText(LogType::ERROR, title, message.text());
    }
    // A SUCCESS entry.
    static void S(std::string_view title, LogMessage message = {}) {
        LogText(LogType::SUCCESS, title, message.text());
    }
    // A NOT_IMPLEMENTED entry.
    static void ENI(std::string_view title, LogMessage message = {}) {
        LogText(LogType::NOT_IMPLEMENTED, title, message.text());
    }
    // A TEMP entry (hidden in the console until its type is switched on).
    static void T(std::string_view title, LogMessage message = {}) {
        LogText(LogType::TEMP, title, message.text());
    }
    // An IDEA entry with an empty title.
    static void IDEA(LogMessage message) { LogText(LogType::IDEA, "", message.text()); }

    // The common path of every entry: engine log, badge, the list, the console.
    static void LogText(LogType type, std::string_view title, std::string_view message);
    // Hook on the engine's log: records engine-caught exceptions with the exception badge.
    static void CallbackException(const std::string& title, const std::string& description,
                                  engine::LogSeverity type);
    // Logs the fixed list of ideas.
    static void Ideas();

    // The tag and colour of a type, as shown in the console line ("UNKNOWN", white otherwise).
    static std::string_view Tag(LogType type);
    static std::string_view Colour(LogType type);
    // The rich-text line of an entry.
    static std::string FormatLine(LogType type, std::string_view title, std::string_view message);

    // Forgets the console and the hook (tests).
    static void Reset();

    static DebugScrollView* _debugScrollView;
    static test::DebugRightButton* _debugRightButton;
    static bool _ignoreRightButton;
};

}  // namespace org::velmora::framework::debug
