#include "win32/program/crash_restore.h"

#include <exception>

#include "win32/platform/handles.h"

namespace vorlen::win {

namespace {
// The system's filter and the terminate handler take no context, so the one
// live guard is found here.
CrashRestore* active = nullptr;
}  // namespace

CrashRestore::CrashRestore(std::function<void()> restore, DWORD boundMs)
    : restore_(std::move(restore)), boundMs_(boundMs) {
    active = this;
    previousFilter_ = SetUnhandledExceptionFilter(&CrashRestore::onUnhandledException);
    previousTerminate_ = std::set_terminate(&CrashRestore::onTerminate);
}

CrashRestore::~CrashRestore() {
    SetUnhandledExceptionFilter(previousFilter_);
    std::set_terminate(previousTerminate_);
    active = nullptr;
}

void CrashRestore::restoreOnce() {
    // A crash inside the restore itself must not start it again.
    if (InterlockedExchange(&ran_, 1) != 0) return;
    const KernelHandle thread(CreateThread(nullptr, 0, &CrashRestore::runRestore, this, 0, nullptr));
    if (thread) WaitForSingleObject(thread.get(), boundMs_);
}

DWORD WINAPI CrashRestore::runRestore(void* self) {
    try {
        if (const auto& restore = static_cast<CrashRestore*>(self)->restore_) restore();
    } catch (...) {
    }
    return 0;
}

LONG WINAPI CrashRestore::onUnhandledException(EXCEPTION_POINTERS* info) {
    CrashRestore* self = active;
    if (!self) return EXCEPTION_CONTINUE_SEARCH;
    self->restoreOnce();
    return self->previousFilter_ ? self->previousFilter_(info) : EXCEPTION_CONTINUE_SEARCH;
}

void CrashRestore::onTerminate() {
    CrashRestore* self = active;
    if (self) {
        self->restoreOnce();
        if (self->previousTerminate_) self->previousTerminate_();
    }
    std::abort();
}

}  // namespace vorlen::win
