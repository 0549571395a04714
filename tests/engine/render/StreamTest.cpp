// Data written anew every frame (instance matrices, overlay vertices) goes through rings of
// GPU memory made once: each write lands where it is said to, the ring wraps and grows without
// losing what is drawn, and a steady load never makes new storage.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/Draw2D.h"
#include "engine/render/GlUtil.h"
#include "engine/render/StreamBuffer.h"

namespace lrtest {
namespace {

using engine::Color;
using engine::Color32;

class StreamTest : public RenderFixture {};

std::vector<std::uint8_t> ReadBack(size_t offset, size_t size) {
    std::vector<std::uint8_t> out(size);
    glGetBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset),
                       static_cast<GLsizeiptr>(size), out.data());
    return out;
}

// Both ways of writing: mapped ranges behind fences, and the pieces of glBufferSubData a
// threaded driver queues (a write of several pieces lands whole).
TEST_F(StreamTest, WritesLandWhereSaidWrapWithoutOverlapAndGrowOnlyForABiggerWrite) {
    using Upload = engine::StreamBuffer::Upload;
    for (Upload upload : {Upload::Mapped, Upload::Copied}) {
        SCOPED_TRACE(upload == Upload::Mapped ? "mapped" : "copied");
        engine::StreamBuffer ring(4096);
        ring.SetUpload(upload);
        const size_t sizes[] = {100, 700, 1500, 256, 2000, 64};
        size_t previousStart = 0;
        size_t previousEnd = 0;
        bool wrapped = false;
        for (int i = 0; i < 300; ++i) {
            const size_t size = sizes[static_cast<size_t>(i) % std::size(sizes)];
            std::vector<std::uint8_t> data(size);
            for (size_t k = 0; k < size; ++k) {
                data[k] = static_cast<std::uint8_t>(k * 7 + static_cast<size_t>(i));
            }
            const size_t at = ring.Write(data.data(), size);
            ASSERT_EQ(at % 256, 0u) << "write " << i;
            ASSERT_LE(at + size, ring.capacity()) << "write " << i;
            // The last write's draws may still be in flight: this one never lands on it.
            if (i > 0) {
                ASSERT_TRUE(at >= previousEnd || at + size <= previousStart) << "write " << i;
            }
            wrapped = wrapped || at < previousStart;
            ASSERT_EQ(ReadBack(at, size), data) << "write " << i;
            previousStart = at;
            previousEnd = at + size;
        }
        EXPECT_TRUE(wrapped);
        EXPECT_EQ(ring.allocations(), 1);
        EXPECT_EQ(ring.capacity(), 4096u);

        // Bigger than half the ring, and than three pieces of a copied write.
        std::vector<std::uint8_t> big(3 * engine::StreamBuffer::kPieceBytes + 100);
        for (size_t k = 0; k < big.size(); ++k) {
            big[k] = static_cast<std::uint8_t>(k / 16 + k);
        }
        const size_t at = ring.Write(big.data(), big.size());
        EXPECT_EQ(ring.allocations(), 2);
        EXPECT_GE(ring.capacity(), 2 * big.size());
        EXPECT_EQ(ReadBack(at, big.size()), big);
    }
}

// Thousands of tiny quads (more vertex data than the overlay's ring holds at first) and one
// marker quad that moves every frame.
struct MovingMarker final : engine::IOverlayPass {
    int frame = 0;
    void DrawOverlay(engine::Draw2D& d, int, int) override {
        for (int i = 0; i < 3000; ++i) {
            d.DrawRect({static_cast<float>(i % 100) * 0.01f, 0, 0.01f, 0.01f}, Color::white());
        }
        d.DrawRect({frame % 2 ? 100.0f : 20.0f, 80, 20, 20}, Color::green());
    }
};

TEST_F(StreamTest, WhatMovesEveryFrameIsDrawnWhereItIsNowThroughManyLapsOfTheRings) {
    MakeCamera();
    // 400 far-away specks make every pass stream 400 matrices, so the instance ring laps.
    for (int i = 0; i < 400; ++i) {
        MakeShape("Cube", Color::white(), {static_cast<float>(i % 20) - 10.0f, -30, 200}, 0.01f);
    }
    auto* cube = MakeShape("Cube", Color::red(), {0, 0, 5});
    MovingMarker marker;
    renderer().AddOverlay(&marker);
    for (int f = 0; f < 60; ++f) {
        marker.frame = f;
        const float side = f % 2 ? 1.5f : -1.5f;
        cube->transform()->position({side, 0, 5});
        Draw();
        const int x = f % 2 ? kWidth / 2 + 30 : kWidth / 2 - 30;
        const int other = f % 2 ? kWidth / 2 - 30 : kWidth / 2 + 30;
        ASSERT_TRUE(Near(Pixel(x, kHeight / 2), Color32{255, 0, 0, 255}))
            << "frame " << f << ": " << Describe(Pixel(x, kHeight / 2));
        ASSERT_TRUE(Near(Pixel(other, kHeight / 2), Color32{0, 0, 0, 255}))
            << "frame " << f << ": " << Describe(Pixel(other, kHeight / 2));
        const int mx = f % 2 ? 110 : 30;
        const int mother = f % 2 ? 30 : 110;
        ASSERT_TRUE(Near(Pixel(mx, 90), Color32{0, 255, 0, 255})) << "frame " << f;
        ASSERT_FALSE(Near(Pixel(mother, 90), Color32{0, 255, 0, 255})) << "frame " << f;
    }
    renderer().RemoveOverlay(&marker);
}

}  // namespace
}  // namespace lrtest
