#include "projects/PluginPreload.h"

#include "Dev/Plugins/common/IPlugin.h"
#include "core/ProgramPath.h"
#include "projects/LibraryFileCheck.h"

#include <algorithm>
#include <dlfcn.h>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// The plug-in libraries of the folder, in name order (the registration's order).
std::vector<std::filesystem::path> libraries(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::filesystem::path& file = entry.path();
        if (entry.is_regular_file(error) && file.extension() == tq::PluginLibrarySuffix)
            files.push_back(file);
    }
    std::sort(files.begin(), files.end());
    return files;
}

void load(const std::string& folder, const std::atomic<bool>& ending) {
    for (const std::filesystem::path& file : libraries(folder)) {
        if (ending)
            return;
        // Bound now, so that the first calls into it resolve nothing; never closed, as the registration
        // keeps it. A library refused here is refused or loaded lazily by the registration itself; one
        // cut short is never mapped, which would end the program.
        if (LibraryFileCheck::Refusal(QString::fromStdString(file.string())).isEmpty())
            dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
}

} // namespace

PluginPreload::PluginPreload(std::string folder) {
    if (!folder.empty())
        m_thread = std::thread([this, folder = std::move(folder)] {
            if (waitForRelease())
                load(folder, m_ending);
        });
}

PluginPreload::~PluginPreload() {
    m_ending = true;
    settle(false);
    if (m_thread.joinable())
        m_thread.join();
}

void PluginPreload::Release() {
    settle(true);
}

void PluginPreload::settle(bool released) {
    const std::lock_guard<std::mutex> guard(m_lock);
    if (m_settled)
        return;
    m_settled = true;
    m_released = released;
    m_changed.notify_all();
}

bool PluginPreload::waitForRelease() {
    std::unique_lock<std::mutex> guard(m_lock);
    m_changed.wait(guard, [this] { return m_settled; });
    return m_released;
}

std::string PluginPreload::ProgramFolder() {
    const QString program = modMain::RunningProgramFolder();
    return program.isEmpty() ? std::string() : (program + QStringLiteral("/plugins/")).toStdString();
}
