#include "win32/desktop/answer_probe.h"

#include <algorithm>
#include <unordered_map>

namespace vorlen::win {

// Threads asked and not yet answered: the window each was asked through (a
// thread whose windows are all gone has ended, and its number may come again),
// and which question it was, so that a late answer to an old one is no answer
// to the new.
struct AnswerProbe::Unanswered {
    struct Question {
        HWND window;
        unsigned serial;
        ULONGLONG askedAt;
    };
    std::unordered_map<DWORD, Question> threads;
    unsigned serial = 0;
};

// Goes with a question and comes back with its answer.
struct AnswerProbe::Ticket {
    std::shared_ptr<Unanswered> unanswered;
    DWORD thread;
    unsigned serial;
};

void CALLBACK AnswerProbe::answered(HWND, UINT, ULONG_PTR ticket, LRESULT) {
    const std::unique_ptr<Ticket> t(reinterpret_cast<Ticket*>(ticket));
    auto& threads = t->unanswered->threads;
    auto it = threads.find(t->thread);
    if (it != threads.end() && it->second.serial == t->serial) threads.erase(it);
}

namespace {

// A program that has hung for long is known to the system as hung and is not
// asked at all; until then, one that owes an answer is asked again this often.
constexpr ULONGLONG kAskAgainMs = 2000;

// Runs answers that have come, and nothing else: no posted message is taken.
void takeAnswers() {
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

}  // namespace

AnswerProbe::AnswerProbe(DWORD boundMs) : boundMs_(boundMs), unanswered_(std::make_shared<Unanswered>()) {}

std::vector<bool> AnswerProbe::ask(std::span<const HWND> windows) {
    auto& open = unanswered_->threads;
    if (!open.empty()) takeAnswers();  // late answers to earlier questions
    const DWORD self = GetCurrentThreadId();
    std::vector<DWORD> threads(windows.size());
    std::vector<DWORD> asked;
    for (size_t i = 0; i < windows.size(); ++i) {
        const HWND w = windows[i];
        DWORD& thread = threads[i];
        thread = GetWindowThreadProcessId(w, nullptr);
        if (thread == 0 || thread == self) continue;
        if (auto it = open.find(thread); it != open.end()) {
            // Still owes an answer; asked anew after a while all the same, so
            // that an answer the system lost cannot silence a program for good.
            const Unanswered::Question& q = it->second;
            if (GetWindowThreadProcessId(q.window, nullptr) == thread && GetTickCount64() - q.askedAt < kAskAgainMs)
                continue;
            open.erase(it);
        }
        if (IsHungAppWindow(w)) {
            thread = 0;
            continue;
        }
        const unsigned serial = ++unanswered_->serial;
        auto ticket = std::make_unique<Ticket>(Ticket{unanswered_, thread, serial});
        open[thread] = Unanswered::Question{w, serial, GetTickCount64()};
        if (!SendMessageCallbackW(w, WM_NULL, 0, 0, answered, reinterpret_cast<ULONG_PTR>(ticket.get()))) {
            open.erase(thread);
            thread = 0;
            continue;
        }
        ticket.release();  // the answer frees it
        asked.push_back(thread);
    }
    const auto waiting = [&] {
        return std::any_of(asked.begin(), asked.end(), [&](DWORD t) { return open.contains(t); });
    };
    const ULONGLONG deadline = GetTickCount64() + boundMs_;
    for (ULONGLONG now = GetTickCount64(); waiting() && now < deadline; now = GetTickCount64()) {
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(deadline - now), QS_SENDMESSAGE,
                                    MWMO_INPUTAVAILABLE);
        takeAnswers();
    }
    std::vector<bool> answers(windows.size());
    for (size_t i = 0; i < windows.size(); ++i)
        answers[i] = threads[i] == self || (threads[i] != 0 && !open.contains(threads[i]));
    return answers;
}

}  // namespace vorlen::win
