#include "cli/CliDrawingLoader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace {

const CliDrawing* g_linked = nullptr;
bool g_missing = false;

struct LoadedDrawing {
    const CliDrawing* drawing = nullptr;
    std::string why;
};

LoadedDrawing Load() {
    // The program's own file, with every link resolved: the part is looked for beside the real
    // program, however it was started.
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {nullptr, std::string(kCliDrawingFileName) +
                             " is not found: the program's own folder is unknown (" + ec.message() +
                             ")"};
    const std::filesystem::path part = self.parent_path() / kCliDrawingFileName;
    if (!std::filesystem::exists(part, ec))
        return {nullptr, part.string() + " is missing"};
    // Every symbol at once, so that a part that cannot work fails here with the reason rather
    // than halfway through a report.
    void* handle = dlopen(part.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        return {nullptr, part.string() + " does not load: " + (error ? error : "unknown error")};
    }
    using Entry = const CliDrawing* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, KINFOLIO_CLI_DRAWING_ENTRY));
    const CliDrawing* drawing = entry ? entry() : nullptr;
    if (!drawing || drawing->abi != kCliDrawingAbi)
        return {nullptr, part.string() + " belongs to another build of the program"};
    // Never unloaded: Qt cannot be started a second time in one process.
    return {drawing, {}};
}

} // namespace

const CliDrawing* LoadCliDrawing(std::string& why) {
    if (g_linked)
        return g_linked;
    static const LoadedDrawing loaded = Load();
    why = loaded.why;
    g_missing = !loaded.drawing;
    return loaded.drawing;
}

bool CliDrawingWasMissing() {
    return g_missing;
}

void UseLinkedCliDrawing(const CliDrawing* drawing) {
    g_linked = drawing;
}
