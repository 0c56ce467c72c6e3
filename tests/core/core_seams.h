#pragma once
// What the core's tests reach through the test seam (core/test_seam.h).
#include <optional>
#include <span>

#include "core/dialog_template.h"
#include "core/job_queue.h"
#include "core/test_seam.h"

namespace vorlen {

template <>
struct TestSeam<JobQueue> {
    static bool onQueueThread(const JobQueue& q) { return q.onQueueThread(); }
};

template <>
struct TestSeam<DialogFont> {
    static std::optional<DialogFont> of(std::span<const uint8_t> dialogTemplate) {
        return DialogFont::of(dialogTemplate);
    }
};

}  // namespace vorlen
