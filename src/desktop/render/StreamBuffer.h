#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// A buffer object whose contents are handed over anew every frame (merged
// meshes, instance records). Its storage is kept and only ever grows, so a
// steady frame copies its bytes in place: a new storage each time (what
// glBufferData asks for) costs the driver an allocation and fresh pages.
class StreamBuffer {
public:
    StreamBuffer();
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    std::uint32_t id() const { return id_; }
    // Binds the buffer to `target` (GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER;
    // an element buffer goes with the bound vertex array) and puts `bytes` of
    // `data` at its start.
    void upload(std::uint32_t target, const void* data, std::size_t bytes);
    // Replaces `bytes` at `offset` of what was uploaded last (bound to `target`).
    void update(std::uint32_t target, std::size_t offset, const void* data, std::size_t bytes);

private:
    std::uint32_t id_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace platform
