#include "desktop/render/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "desktop/render/GlState.h"
#include "desktop/render/QualityProfile.h"
#include "desktop/render/RenderThreads.h"
#include "desktop/render/ScenePass.h"
#include "desktop/render/UiPass.h"
#include "platform/core/Color.h"

namespace platform {

namespace {

// The calling thread's processor time, where the system keeps one.
double thread_ms() {
#if defined(__linux__)
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
#else
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
#endif
}

}  // namespace

// A new context knows none of the state remembered for the last one.
Renderer::Renderer()
    : scene_pass_((gl_state::forget(), std::make_unique<ScenePass>())), ui_pass_(std::make_unique<UiPass>()) {
    GLint samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    max_samples_ = samples;
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name != nullptr ? name : "";
    software_ = renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos;
    spread_software_render_threads(renderer);
    // Offscreen pictures take the window's own colour format (no alpha, as
    // a rule), so that a multisampled one can resolve straight into it.
    GLint alpha = 8;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
    while (glGetError() != GL_NO_ERROR) {
    }
    colour_format_ = alpha == 0 ? GL_RGB8 : GL_RGBA8;
}

Expected<std::unique_ptr<Renderer>> Renderer::open() {
    try {
        return std::unique_ptr<Renderer>(new Renderer());
    } catch (const std::exception& e) {
        return Failure{e.what()};
    }
}

double Renderer::font_seconds() const { return ui_pass_->font_seconds(); }

Renderer::~Renderer() {
    release(multisampled_);
    release(resolved_);
}

void Renderer::release(Target& t) {
    if (t.fbo != 0) glDeleteFramebuffers(1, &t.fbo);
    if (t.colour != 0) glDeleteRenderbuffers(1, &t.colour);
    if (t.depth != 0) glDeleteRenderbuffers(1, &t.depth);
    t = Target{};
}

void Renderer::ensure(Target& t, int width, int height, int samples, bool with_depth) {
    if (t.fbo != 0 && t.width == width && t.height == height && t.samples == samples) return;
    release(t);
    t.width = width;
    t.height = height;
    t.samples = samples;
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glGenRenderbuffers(1, &t.colour);
    glBindRenderbuffer(GL_RENDERBUFFER, t.colour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, colour_format_, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.colour);
    if (with_depth) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
}

Expected<void> Renderer::render(Scene* scene, int width, int height, int quality_level, double time) {
    try {
        draw(scene, width, height, quality_level, time);
    } catch (const std::runtime_error& e) {
        return Failure{e.what()};
    }
    return {};
}

void Renderer::draw(Scene* scene, int width, int height, int quality_level, double time) {
    const double start = thread_ms();
    const bool ui = draw_view(scene, width, height, quality_level, time);
    const double view_done = thread_ms();
    if (ui) ui_pass_->draw(std::max(1, width), std::max(1, height));
    ui_ms_ = thread_ms() - view_done;
    scene_ms_ = view_done - start;
}

bool Renderer::draw_view(Scene* scene, int width, int height, int quality_level, double time) {
    width = std::max(1, width);
    height = std::max(1, height);
    const QualityProfile& q = QualityProfile::for_level(quality_level);
    const float scale = software_ && !scale_in_software_ ? 1.0f : q.resolution_scale;
    const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    const int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    const int samples = std::min(q.msaa_samples, max_samples_);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    if (scene == nullptr) {
        glClearColor(0.1f, 0.12f, 0.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return false;
    }
    // A screen whose UI hides the whole view (a menu's background) draws no
    // 3D view at all; the clear to the covering colour is the rasteriser's
    // cheapest pass. Otherwise the 3D view fills every window pixel
    // (cleared by the scene pass or covered by the blit), so the window
    // itself needs no clear of its own.
    if (ui_pass_->collect(*scene)) {
        const Color& c = ui_pass_->cover_colour();
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        return true;
    }

    const bool offscreen = samples > 0 || sw != width || sh != height;
    if (offscreen) {
        ensure(multisampled_, sw, sh, samples, true);
        glBindFramebuffer(GL_FRAMEBUFFER, multisampled_.fbo);
    }
    scene_pass_->draw(*scene, offscreen ? sw : width, offscreen ? sh : height, q, time);
    if (offscreen) {
        GLuint source = multisampled_.fbo;
        // A multisampled picture resolves only at its own size and into a
        // buffer of its own format. Straight into the window when the driver
        // takes that (one pass over the window's pixels fewer); otherwise
        // into a buffer of its own first.
        if (samples > 0 && sw == width && sh == height && direct_resolve_ != Resolve::Refused) {
            const bool trying = direct_resolve_ == Resolve::Untried;
            if (trying) {
                while (glGetError() != GL_NO_ERROR) {
                }
            }
            glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_.fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, sw, sh, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            // Asked once: the answer holds for the context.
            if (trying) direct_resolve_ = glGetError() == GL_NO_ERROR ? Resolve::Taken : Resolve::Refused;
            if (direct_resolve_ == Resolve::Taken) {
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
                return true;
            }
        }
        if (samples > 0) {
            ensure(resolved_, sw, sh, 0, false);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_.fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.fbo);
            glBlitFramebuffer(0, 0, sw, sh, 0, 0, sw, sh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            source = resolved_.fbo;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, sw, sh, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          sw == width && sh == height ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    return true;
}

}  // namespace platform
