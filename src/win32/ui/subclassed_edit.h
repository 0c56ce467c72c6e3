#pragma once
#include <windows.h>

#include <optional>

namespace vorlen::win {

// A native edit whose messages come to this object first: a control of the
// settings dialog that filters or adds to what the edit does. The edit is
// let go when the object goes, when another edit is taken over, and when the
// edit itself is destroyed.
class SubclassedEdit {
public:
    HWND edit() const { return edit_; }

protected:
    SubclassedEdit() = default;
    SubclassedEdit(const SubclassedEdit&) = delete;
    SubclassedEdit& operator=(const SubclassedEdit&) = delete;
    ~SubclassedEdit();

    // Lets go of the edit held so far and takes over this one.
    void takeOver(HWND edit);

    // A message of the edit, before the edit's own procedure: the result when
    // it is handled here, nothing when the edit is to handle it as always.
    virtual std::optional<LRESULT> onEditMessage(HWND edit, UINT msg, WPARAM wp, LPARAM lp) = 0;
    // The edit is being destroyed; edit() is null already.
    virtual void onEditGone() {}

private:
    static LRESULT CALLBACK editProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR self);
    void letGo();

    HWND edit_ = nullptr;
};

}  // namespace vorlen::win
