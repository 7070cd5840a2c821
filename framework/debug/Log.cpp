// The logging facade.
#include "framework/debug/Log.h"

#include "engine/core/EnumNames.h"
#include "engine/core/World.h"
#include "framework/debug/DebugRightButton.h"
#include "framework/debug/DebugScrollView.h"

namespace org::velmora::framework::debug {

// Sends every entry through LogText, which writes it to the engine's log, stores the formatted
// line and refreshes the console if one is linked. Init links the console objects found in the
// world and hooks the engine's log, so that caught exceptions enter the same path. The links are
// optional and may be null; the view and the badge button clear their own when destroyed.
std::vector<Log::LogData> Log::Logs;
DebugScrollView* Log::_debugScrollView = nullptr;
test::DebugRightButton* Log::_debugRightButton = nullptr;
bool Log::_ignoreRightButton = false;

namespace {
// Only its address matters: it is the key under which the hook is added and removed.
const int kHookOwner = 0;
}

namespace {

constexpr auto kTags = engine::MakeEnumNames<Log::LogType>({
    {Log::LogType::DEBUG, "DEBUG"},
    {Log::LogType::ERROR, "ERROR"},
    {Log::LogType::SUCCESS, "SUCCESS"},
    {Log::LogType::NOT_IMPLEMENTED, "NO_IMP"},
    {Log::LogType::IDEA, "IDEA"},
    {Log::LogType::TEMP, "TEMP"},
});

constexpr auto kColours = engine::MakeEnumNames<Log::LogType>({
    {Log::LogType::DEBUG, "#ffffffff"},
    {Log::LogType::ERROR, "#ff0000ff"},
    {Log::LogType::SUCCESS, "#00ff00ff"},
    {Log::LogType::NOT_IMPLEMENTED, "#ffff00ff"},
    {Log::LogType::IDEA, "#00ffffff"},
    {Log::LogType::TEMP, "#0000ffff"},
});

}  // namespace

std::string_view Log::Tag(LogType type) {
    return kTags.Name(type, "UNKNOWN");
}

std::string_view Log::Colour(LogType type) {
    return kColours.Name(type, "#ffffffff");
}

std::string Log::FormatLine(LogType type, std::string_view title, std::string_view message) {
    std::string line;
    // The 40 is just an estimate for the markup, colour and tag. An ERROR line needs 42, so the
    // string may still grow.
    line.reserve(title.size() + message.size() + 40);
    line += "<color=";
    line += Colour(type);
    line += "><b>[";
    line += Tag(type);
    line += "]:</b> ";
    line += title;
    line += ' ';
    line += message;
    line += "</color>";
    return line;
}

void Log::LogText(LogType type, std::string_view title, std::string_view message) {
    std::string plain;
    plain.reserve(title.size() + message.size() + 2);
    plain += title;
    plain += ": ";
    plain += message;
    if (type == LogType::ERROR) {
        engine::Debug::LogError(plain);
        // An exception reaches this point through E as well; the flag keeps it off the error
        // badge, since CallbackException counts it on the other one.
        if (!_ignoreRightButton && _debugRightButton) _debugRightButton->IncCountLogErrors();
    } else {
        engine::Debug::Log(plain);
    }
    // Must come before the refresh, which rebuilds the text from Logs and would otherwise miss
    // this entry.
    Logs.emplace_back(type, FormatLine(type, title, message));
    if (_debugScrollView) _debugScrollView->RefreshLogs();
}

void Log::CallbackException(const std::string& title, const std::string& description,
                            engine::LogSeverity type) {
    // LogText writes to the same engine log this hook listens to, so letting other severities
    // through could record its own lines again.
    if (type != engine::LogSeverity::Exception) return;
    _ignoreRightButton = true;
    E(title, description);
    _ignoreRightButton = false;
    if (_debugRightButton) _debugRightButton->IncCountExceptionErrors();
}

void Log::Init() {
    // Cleared first because the search below fills only empty links; an old console would
    // otherwise be kept. The first match of each kind wins.
    _debugScrollView = nullptr;
    _debugRightButton = nullptr;
    // Inactive objects count too: the console may be built with its panel already hidden.
    if (auto* world = engine::World::TryCurrent()) {
        world->ForEachObject(
            [](engine::GameObject& object) {
                if (!_debugScrollView) _debugScrollView = object.GetComponent<DebugScrollView>();
                if (!_debugRightButton)
                    _debugRightButton = object.GetComponent<test::DebugRightButton>();
            },
            true);
    }
    // Removing before adding keeps a single registration when Init runs again; two would record
    // each exception twice.
    engine::Debug::OnLogMessage().Remove(&kHookOwner);
    engine::Debug::OnLogMessage().Add(&kHookOwner, &Log::CallbackException);
    // Runs after the search so that a console found there shows the ideas. Each Init appends them
    // again.
    Ideas();
}

void Log::Reset() {
    // Logs keeps its entries; just the links, the flag and the hook are reset.
    engine::Debug::OnLogMessage().Remove(&kHookOwner);
    _debugScrollView = nullptr;
    _debugRightButton = nullptr;
    _ignoreRightButton = false;
}

void Log::Ideas() {
    static const char* const kIdeas[] = {
        "оценить игру",
        "настройки звука и вибрации, privacy",
        "кнопка с покупкой и состояниями и редактором",
        "вылетающий и исчезающий текст",
        "анимированный текстовый счетчик",
        "3д звук с расстоянием",
        "параллакс эффект",
        "джойстики управления, кнопки и т.д.",
        "контроллер времени, таймеры и т.д.",
        "дэйли бонус",
        "ресайз камеры по ширине или высоте",
        "камера слежения 2д с границами",
        "камера слежения 3д",
        "ячейки в таблице",
        "badge индикатор",
        "класс кручения объекта, мигания",
        "safe area для баннера",
        "локальные пуш нотификации",
        "преобразователи времени, дат и т.д. в строки",
    };
    for (const char* idea : kIdeas) IDEA(idea);
}

}  // namespace org::velmora::framework::debug
