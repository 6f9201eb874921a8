#pragma once

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// Where RAND draws its values, each from 0.0 to 1.0, both ends included. The driver's own
// generator serves unless a test installs another; the application's generator is never used.
class ETRandomSource
{
public:
    virtual ~ETRandomSource() = default;

    // The next value of the current sequence.
    virtual double Draw() = 0;

    // Starts the sequence of `seed` and returns its first value, with no other draw in between.
    virtual double SeedAndDraw(std::uint32_t seed) = 0;

    // The installed source.
    static ETRandomSource& GetInstance();

    // Installs `source` (nullptr: the driver's own generator) and returns the one it replaces, or
    // nullptr when that was the driver's own; the caller keeps ownership.
    static ETRandomSource* SetInstance(ETRandomSource* source);
};

} // namespace SQLEngine
} // namespace Orvex
