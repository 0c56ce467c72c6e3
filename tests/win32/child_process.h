#pragma once
#include <windows.h>

#include <string>

// This test program once more, in a process of its own, running the tests
// that filter names, with the environment variable name set to value for it
// (the tests it runs skip without it). Ended with this object, when it still runs.
class ChildProcess {
public:
    ChildProcess(const std::wstring& filter, const wchar_t* name, const std::wstring& value) {
        wchar_t exe[MAX_PATH];
        GetModuleFileNameW(nullptr, exe, MAX_PATH);
        std::wstring command = L"\"" + std::wstring(exe) + L"\" --gtest_filter=" + filter;
        STARTUPINFOW si{};
        si.cb = sizeof si;
        SetEnvironmentVariableW(name, value.c_str());
        if (CreateProcessW(exe, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &process_))
            CloseHandle(process_.hThread);
        else
            process_.hProcess = nullptr;
        SetEnvironmentVariableW(name, nullptr);
    }
    ~ChildProcess() {
        if (!process_.hProcess) return;
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_.hProcess, 1);
            WaitForSingleObject(process_.hProcess, 10000);
        }
        CloseHandle(process_.hProcess);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return process_.hProcess != nullptr; }
    // Its exit code once it has ended, within timeoutMs; STILL_ACTIVE when it has not.
    DWORD exitCode(DWORD timeoutMs) const {
        DWORD code = STILL_ACTIVE;
        if (process_.hProcess && WaitForSingleObject(process_.hProcess, timeoutMs) == WAIT_OBJECT_0)
            GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }

private:
    PROCESS_INFORMATION process_{};
};
