#pragma once
#include <windows.h>

#include <memory>
#include <span>
#include <vector>

namespace vorlen::win {

// Asks the programs behind windows whether they answer messages. Each
// program's thread gets one message at once, and the wait for the answers ends
// at a fixed bound however many of them do not come. A thread that has not
// answered an earlier question is not asked again, nor waited for, until its
// answer has come or a while has passed; one the system already knows to be
// hung is not asked.
class AnswerProbe {
public:
    explicit AnswerProbe(DWORD boundMs);

    // For each window, whether its program answered; false for a window that
    // has gone. The windows of the calling thread answer without being asked.
    std::vector<bool> ask(std::span<const HWND> windows);

private:
    struct Unanswered;
    struct Ticket;
    static void CALLBACK answered(HWND, UINT, ULONG_PTR ticket, LRESULT);
    DWORD boundMs_;
    // Shared with the answers still on their way, which may come after the
    // probe has gone.
    std::shared_ptr<Unanswered> unanswered_;
};

}  // namespace vorlen::win
