// The program's calls into libcurl, which is opened the first time one of them is made: linked in,
// libcurl and the two dozen libraries it needs (TLS, Kerberos, LDAP, SSH) were loaded and set up at
// every start, before the main window could show, even when nothing went to the network.
// Each function below stands in for the libcurl function of the same name. Where libcurl cannot be
// opened, every call fails as libcurl's own do when it cannot start: no handle, or an init error.

#include <cstdarg>
#include <curl/curl.h>
#include <dlfcn.h>

namespace {

// One function pointer per libcurl entry point the program calls, each typed from its declaration
// in curl/curl.h, so a call through it is checked against libcurl's own signature.
struct CurlApi {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_free) free = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_perform) easy_perform = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_reset) easy_reset = nullptr;
    decltype(&::curl_easy_escape) easy_escape = nullptr;
    decltype(&::curl_easy_pause) easy_pause = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_fdset) multi_fdset = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    // Set only when the library opened and every entry point resolved; a library lacking any one
    // of them counts as no library at all.
    bool complete = false;
};

// Stores dlsym's address for `name` in `function`, cast to the member's function type, and tells
// whether one was found.
template <typename F> bool resolve(void* library, F& function, const char* name) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

CurlApi open() {
    CurlApi api;
    // RTLD_NOW binds all of libcurl's own references before dlopen returns, so a missing
    // dependency fails here rather than at some later call; RTLD_LOCAL keeps its symbols out of
    // the lookup for objects loaded later. The handle is not kept, so nothing closes the library.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return api;
    // The && chain stops at the first name that fails and leaves the later pointers null;
    // `complete` is false then, so no wrapper uses a partly filled table. A lookup through the
    // library's handle finds libcurl's definitions, not the functions of the same names below.
    api.complete = resolve(library, api.global_init, "curl_global_init") &&
                   resolve(library, api.free, "curl_free") &&
                   resolve(library, api.slist_append, "curl_slist_append") &&
                   resolve(library, api.slist_free_all, "curl_slist_free_all") &&
                   resolve(library, api.easy_init, "curl_easy_init") &&
                   resolve(library, api.easy_setopt, "curl_easy_setopt") &&
                   resolve(library, api.easy_perform, "curl_easy_perform") &&
                   resolve(library, api.easy_cleanup, "curl_easy_cleanup") &&
                   resolve(library, api.easy_getinfo, "curl_easy_getinfo") &&
                   resolve(library, api.easy_reset, "curl_easy_reset") &&
                   resolve(library, api.easy_escape, "curl_easy_escape") &&
                   resolve(library, api.easy_pause, "curl_easy_pause") &&
                   resolve(library, api.easy_strerror, "curl_easy_strerror") &&
                   resolve(library, api.multi_init, "curl_multi_init") &&
                   resolve(library, api.multi_add_handle, "curl_multi_add_handle") &&
                   resolve(library, api.multi_remove_handle, "curl_multi_remove_handle") &&
                   resolve(library, api.multi_perform, "curl_multi_perform") &&
                   resolve(library, api.multi_poll, "curl_multi_poll") &&
                   resolve(library, api.multi_fdset, "curl_multi_fdset") &&
                   resolve(library, api.multi_info_read, "curl_multi_info_read") &&
                   resolve(library, api.multi_cleanup, "curl_multi_cleanup");
    return api;
}

// libcurl, opened at the first call; null when it cannot be opened whole.
const CurlApi* curl() {
    // Opened at the first call from any wrapper. A static local is initialised once even when
    // threads race to it, and a failure is kept as well, so a missing libcurl is looked for only
    // once.
    static const CurlApi api = open();
    return api.complete ? &api : nullptr;
}

} // namespace

extern "C" {

CURLcode curl_global_init(long flags) {
    return curl() ? curl()->global_init(flags) : CURLE_FAILED_INIT;
}

// A null pointer needs nothing freed, so it never opens libcurl; the null lists and handles below
// are passed over alike.
void curl_free(void* p) {
    if (p && curl())
        curl()->free(p);
}

struct curl_slist* curl_slist_append(struct curl_slist* list, const char* data) {
    return curl() ? curl()->slist_append(list, data) : nullptr;
}

void curl_slist_free_all(struct curl_slist* list) {
    if (list && curl())
        curl()->slist_free_all(list);
}

CURL* curl_easy_init(void) {
    return curl() ? curl()->easy_init() : nullptr;
}

// The value's type follows from the option's number, as libcurl itself reads it.
CURLcode(curl_easy_setopt)(CURL* handle, CURLoption option, ...) {
    if (!curl())
        return CURLE_FAILED_INIT;
    va_list arguments;
    va_start(arguments, option);
    CURLcode result = CURLE_BAD_FUNCTION_ARGUMENT;
    // A variadic value cannot be passed on as it came, so it is read at its own type and passed
    // again. libcurl numbers options from a base per type: below CURLOPTTYPE_OBJECTPOINT a long,
    // object and function pointers a void*, from CURLOPTTYPE_OFF_T a curl_off_t, from
    // CURLOPTTYPE_BLOB a pointer. CURLOPT_TIMEOUT, numbered 13, reads a long; CURLOPT_URL, 10002,
    // a void*.
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = curl()->easy_setopt(handle, option, va_arg(arguments, long));
    else if (option < CURLOPTTYPE_OFF_T)
        result = curl()->easy_setopt(handle, option, va_arg(arguments, void*));
    else if (option < CURLOPTTYPE_BLOB)
        result = curl()->easy_setopt(handle, option, va_arg(arguments, curl_off_t));
    else
        result = curl()->easy_setopt(handle, option, va_arg(arguments, void*));
    va_end(arguments);
    return result;
}

CURLcode curl_easy_perform(CURL* handle) {
    return curl() ? curl()->easy_perform(handle) : CURLE_FAILED_INIT;
}

void curl_easy_cleanup(CURL* handle) {
    if (handle && curl())
        curl()->easy_cleanup(handle);
}

CURLcode(curl_easy_getinfo)(CURL* handle, CURLINFO info, ...) {
    if (!curl())
        return CURLE_FAILED_INIT;
    va_list arguments;
    va_start(arguments, info);
    // Every CURLINFO item takes one pointer to where libcurl writes its answer, so a single void*
    // is read and passed on.
    const CURLcode result = curl()->easy_getinfo(handle, info, va_arg(arguments, void*));
    va_end(arguments);
    return result;
}

void curl_easy_reset(CURL* handle) {
    if (curl())
        curl()->easy_reset(handle);
}

char* curl_easy_escape(CURL* handle, const char* text, int length) {
    return curl() ? curl()->easy_escape(handle, text, length) : nullptr;
}

CURLcode curl_easy_pause(CURL* handle, int bitmask) {
    return curl() ? curl()->easy_pause(handle, bitmask) : CURLE_FAILED_INIT;
}

const char* curl_easy_strerror(CURLcode code) {
    // Without libcurl there is no table of messages, so every code gets this one text.
    return curl() ? curl()->easy_strerror(code) : "libcurl could not be loaded";
}

CURLM* curl_multi_init(void) {
    return curl() ? curl()->multi_init() : nullptr;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* handle) {
    // Without libcurl no multi handle could have been made, so the multi calls report a bad
    // handle.
    return curl() ? curl()->multi_add_handle(multi, handle) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* handle) {
    return curl() ? curl()->multi_remove_handle(multi, handle) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
    return curl() ? curl()->multi_perform(multi, running) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_poll(CURLM* multi, struct curl_waitfd extra[], unsigned int count, int timeoutMs,
                          int* ready) {
    return curl() ? curl()->multi_poll(multi, extra, count, timeoutMs, ready) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_fdset(CURLM* multi, fd_set* readSet, fd_set* writeSet, fd_set* exceptSet, int* maxFd) {
    return curl() ? curl()->multi_fdset(multi, readSet, writeSet, exceptSet, maxFd) : CURLM_BAD_HANDLE;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* left) {
    return curl() ? curl()->multi_info_read(multi, left) : nullptr;
}

CURLMcode curl_multi_cleanup(CURLM* multi) {
    // A null handle, or no libcurl, leaves nothing to clean up, so this reports success.
    return multi && curl() ? curl()->multi_cleanup(multi) : CURLM_OK;
}

} // extern "C"
