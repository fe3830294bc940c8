#include "desktop/render/StreamBuffer.h"

#include <GLES3/gl3.h>

namespace platform {

StreamBuffer::StreamBuffer() { glGenBuffers(1, &id_); }

StreamBuffer::~StreamBuffer() { glDeleteBuffers(1, &id_); }

void StreamBuffer::upload(std::uint32_t target, const void* data, std::size_t bytes) {
    glBindBuffer(target, id_);
    if (bytes > capacity_) {
        // Room to spare, so that a frame a little bigger than the last does not grow it again.
        capacity_ = bytes + bytes / 2;
        glBufferData(target, static_cast<GLsizeiptr>(capacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

void StreamBuffer::update(std::uint32_t target, std::size_t offset, const void* data, std::size_t bytes) {
    glBindBuffer(target, id_);
    if (bytes > 0 && offset + bytes <= capacity_) {
        glBufferSubData(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
    }
}

}  // namespace platform
