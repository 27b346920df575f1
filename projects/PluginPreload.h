#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// The plug-in libraries of a folder mapped into the process on a thread of
// their own, made at the program's start and released once the work the main
// thread needs sooner is done: registering the plug-ins in the main window's
// load then finds each library loaded and its symbols bound, and only asks it
// for its plug-in. Nothing of a library runs here but its loader's own
// initialisation; a library that cannot be loaded is left to the
// registration, which reports it as before.
class PluginPreload {
public:
    // folder: the plug-in folder with its trailing "/"; empty loads nothing.
    explicit PluginPreload(std::string folder);
    // Waits for the library being loaded and loads no more: the libraries loaded stay loaded. Unreleased,
    // it loads nothing.
    ~PluginPreload();
    PluginPreload(const PluginPreload&) = delete;
    PluginPreload& operator=(const PluginPreload&) = delete;

    // The libraries may be loaded now; callable from any thread.
    void Release();

    // The "plugins/" folder beside the running program, as PluginLibrary::Folder
    // finds it once the application object exists; empty when the program's
    // file cannot be told.
    static std::string ProgramFolder();

private:
    // Waits for Release or the end; true when released.
    bool waitForRelease();
    void settle(bool released);

    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_settled = false;
    bool m_released = false;
    // A program that ends (a later start that handed its files over) waits for no more libraries.
    std::atomic<bool> m_ending = false;
    std::thread m_thread;
};
