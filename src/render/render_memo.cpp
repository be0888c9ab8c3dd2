/*
 * Keeps RenderMemo's Data behind an owned pointer: a copy starts empty and copy assignment forgets
 * its own points rather than taking the other's, while moves hand the Data over.
 */
#include <memory>
#include <utility>

#include "render/render_memo.h"
#include "render/renderer.h"

namespace tavix {

RenderMemo::RenderMemo() : data_(std::make_unique<Data>()) {}
RenderMemo::~RenderMemo() = default;
RenderMemo::RenderMemo(const RenderMemo&) : data_(std::make_unique<Data>()) {}
RenderMemo& RenderMemo::operator=(const RenderMemo& other) {
    if (this != &other) Clear();
    return *this;
}
RenderMemo::RenderMemo(RenderMemo&& other) noexcept : data_(std::move(other.data_)) {}
RenderMemo& RenderMemo::operator=(RenderMemo&& other) noexcept {
    data_ = std::move(other.data_);
    return *this;
}
void RenderMemo::Clear() {
    Kept().Forget();
}
// A moved-from memo has no Data; an empty one is made here on demand.
RenderMemo::Data& RenderMemo::Kept() {
    if (!data_) data_ = std::make_unique<Data>();
    return *data_;
}

}  // namespace tavix
