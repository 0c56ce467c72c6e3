#pragma once
#include <windows.h>

#include <chrono>

// Waits up to ten seconds (or timeoutMs), taking this thread's messages, until ok() holds.
template <class F>
bool eventually(F ok, ULONGLONG timeoutMs = 10000) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (!ok()) {
        if (GetTickCount64() > deadline) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    return true;
}

// The same, for up to the given time.
template <class F>
bool eventually(F ok, std::chrono::milliseconds timeout) {
    return eventually(ok, static_cast<ULONGLONG>(timeout.count()));
}
