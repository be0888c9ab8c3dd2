// The program's cursor as a printing system of the test's own
// (fake_printing_system.h) gets each request, for the tests of the waits on
// the printing system that must show a wait cursor.
#pragma once

#include <QCursor>
#include <QGuiApplication>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "support/fake_printing_system.h"

namespace tavix::testing_files {

// The shape of the program's cursor; -1 for the user's own.
inline int CursorShape() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr ? cursor->shape() : -1;
}

// The cursor at each request the printing system gets from now on, read
// while the program waits for the answer.
class CursorsAtRequests {
  public:
    explicit CursorsAtRequests(FakePrintingSystem& printing) {
        // Shared with the printing system's thread, which may outlive this.
        printing.WatchRequests([seen = seen_](const FakePrintingSystem::Request& /*request*/) {
            const std::lock_guard<std::mutex> lock(seen->mutex);
            seen->shapes.push_back(CursorShape());
        });
    }

    void Clear() {
        const std::lock_guard<std::mutex> lock(seen_->mutex);
        seen_->shapes.clear();
    }
    // How many requests came, and how many of them under the wait cursor.
    std::size_t Asked() const {
        const std::lock_guard<std::mutex> lock(seen_->mutex);
        return seen_->shapes.size();
    }
    std::size_t UnderTheWaitCursor() const {
        const std::lock_guard<std::mutex> lock(seen_->mutex);
        return static_cast<std::size_t>(
            std::count(seen_->shapes.begin(), seen_->shapes.end(), Qt::WaitCursor));
    }

  private:
    struct Seen {
        std::mutex mutex;
        std::vector<int> shapes;
    };
    std::shared_ptr<Seen> seen_ = std::make_shared<Seen>();
};

}  // namespace tavix::testing_files
