// The engine's log written to a rotating file through the guarded open.
#include "engine/platform/LogFile.h"

#include <memory>
#include <mutex>

#include "engine/core/Debug.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/RotatingFile.h"

namespace engine {
namespace {

// Owned here; Debug calls the writer under its own lock, so the file is never used by two
// threads at once.
std::shared_ptr<RotatingFile>& TheFile() {
    static std::shared_ptr<RotatingFile> file;
    return file;
}

}  // namespace

bool LogFile::Open(const std::filesystem::path& path, std::uintmax_t maxBytes, int keep,
                   std::string* error) {
    Close();
    auto file =
        std::make_shared<RotatingFile>(path, RotatingFile::Bounds{maxBytes, keep < 0 ? 0 : keep});
    try {
        file->Open();
    } catch (const IoError& e) {
        if (error) *error = IoErrorCause(e.what());
        return false;
    }
    TheFile() = file;
    Debug::SetFileWriter([file](std::string_view line) {
        try {
            file->Append(line, false);
        } catch (const IoError&) {
            // Logging about the log would come back here; stderr still shows what matters.
        }
    });
    return true;
}

void LogFile::Close() {
    Debug::SetFileWriter({});
    if (auto& file = TheFile()) file->Close();
    TheFile().reset();
}

}  // namespace engine
