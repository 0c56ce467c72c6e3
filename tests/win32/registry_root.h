#pragma once
#include <windows.h>

#include <string>

// A key under root that nobody may open for anything while it lives (a
// security descriptor with an empty access list), opened to all again when it
// goes, so that its root can be deleted.
class RefusingKey {
public:
    RefusingKey(HKEY root, const wchar_t* path) : root_(root), path_(path) {
        HKEY key = nullptr;
        RegCreateKeyExW(root_, path_, 0, nullptr, 0, WRITE_DAC, nullptr, &key, nullptr);
        SECURITY_DESCRIPTOR sd{};
        ACL acl{};
        InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION);
        InitializeAcl(&acl, sizeof acl, ACL_REVISION);
        SetSecurityDescriptorDacl(&sd, TRUE, &acl, FALSE);
        refusing_ = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &sd) == ERROR_SUCCESS;
        RegCloseKey(key);
    }
    ~RefusingKey() {
        HKEY key = nullptr;
        if (RegOpenKeyExW(root_, path_, 0, WRITE_DAC, &key) != ERROR_SUCCESS) return;
        SECURITY_DESCRIPTOR sd{};
        InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION);
        SetSecurityDescriptorDacl(&sd, TRUE, nullptr, FALSE);
        RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &sd);
        RegCloseKey(key);
    }
    RefusingKey(const RefusingKey&) = delete;
    RefusingKey& operator=(const RefusingKey&) = delete;
    bool refusing() const { return refusing_; }

private:
    HKEY root_;
    const wchar_t* path_;
    bool refusing_ = false;
};

// A fresh key under the test user's HKEY_CURRENT_USER that stands in for the
// whole of it, deleted with what it holds.
class RegistryRoot {
public:
    RegistryRoot() {
        path_ = L"Software\\VorlenTests\\Root-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(counter()++);
        RegCreateKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr);
    }
    ~RegistryRoot() {
        RegCloseKey(key_);
        RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
        RegDeleteKeyW(HKEY_CURRENT_USER, path_.c_str());
    }
    RegistryRoot(const RegistryRoot&) = delete;
    RegistryRoot& operator=(const RegistryRoot&) = delete;

    HKEY key() const { return key_; }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::wstring path_;
    HKEY key_ = nullptr;
};
