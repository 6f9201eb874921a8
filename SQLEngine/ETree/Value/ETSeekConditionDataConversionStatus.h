#pragma once

namespace Orvex {
namespace SQLEngine {

// How a seek value relates to the probe it was made from, so that a seek stays exact.
enum ETSeekConditionDataConversionStatus
{
    // The value is the probe (or no conversion was needed).
    SEEK_DATA_EXACT = 0,
    // The probe lies below every value of the column's type; no value is held.
    SEEK_DATA_BELOW_TYPE_RANGE = 1,
    // The probe lies above every value of the column's type; no value is held.
    SEEK_DATA_ABOVE_TYPE_RANGE = 2,
    // The value was rounded down: it is smaller than the probe.
    SEEK_DATA_ROUNDED_DOWN = 3,
    // The value was rounded up: it is greater than the probe.
    SEEK_DATA_ROUNDED_UP = 4
};

} // namespace SQLEngine
} // namespace Orvex
