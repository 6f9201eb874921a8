#include "Support/TypedDataWrapper/ConversionUtilities.h"

#include "Support/ErrorException.h"
#include "Support/IWarningListener.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/TDWErrorUtilities.h"

#include <vector>

namespace Orvex {
namespace Support {

namespace {

// [column, row] with "Unknown" for a position of 0.
std::vector<orvex_wstring> PositionParams(short column, int row)
{
    const orvex_wstring unknown(L"Unknown");
    return {0 == column ? unknown : TDWErrorUtilities::DecimalText(column),
            0 == row ? unknown : TDWErrorUtilities::DecimalText(row)};
}

DiagState ErrorStateOf(std::int32_t code)
{
    switch (code)
    {
        case TCR_INVALID_DATETIME_FORMAT:
        case TCR_INVALID_DATETIME_VALUE:
            return DIAG_22007;
        case TCR_DATETIME_FIELD_OVERFLOW:
            return DIAG_22008;
        case TCR_INVALID_MULTI_FIELD_INTERVAL_CONVERSION:
            return DIAG_07006;
        case TCR_STRING_RIGHT_TRUNCATION_ERROR:
            return DIAG_22001;
        case TCR_INTERVAL_FIELD_OVERFLOW:
            return DIAG_22015;
        case TCR_INVALID_CHARACTER_VALUE_FOR_CAST:
            return DIAG_22018;
        case TCR_MEMORY_ERROR:
            return DIAG_HY013;
        default:
            return DIAG_HY000;
    }
}

} // namespace

void ConversionUtilities::CheckConversionResultUnsafe(
    IWarningListener* listener, const ConversionResult* result, short column, int row)
{
    const std::int32_t code = result->GetCode();
    if (static_cast<std::uint32_t>(code) > TCR_CUSTOM_STATE)
    {
        TDWErrorUtilities::ThrowDataConvAlgorithmError();
    }
    const orvex_wstring& key = result->GetMsgKey();
    const std::int32_t component = result->GetComponentId();
    switch (code)
    {
        // A warning nobody listens for is dropped rather than dereferencing
        // a null listener.
        case TCR_STRING_RIGHT_TRUNCATION_WARNING:
            if (nullptr != listener)
            {
                listener->PostWarning(DIAG_01004, component, key, row, column);
            }
            return;
        case TCR_FRACTIONAL_TRUNCATION:
            if (nullptr != listener)
            {
                listener->PostWarning(DIAG_01S07, component, key, row, column);
            }
            return;
        case TCR_NUMERIC_VALUE_OUT_OF_RANGE:
            throw ErrorException(DIAG_22003, component, key, PositionParams(column, row), row, column);
        case TCR_CUSTOM_STATE:
            if (key == orvex_wstring(L"NumericValOutOfRange"))
            {
                throw ErrorException(
                    result->GetSqlState(), component, key, PositionParams(column, row), row, column);
            }
            throw ErrorException(result->GetSqlState(), component, key, row, column);
        default:
            throw ErrorException(ErrorStateOf(code), component, key, row, column);
    }
}

} // namespace Support
} // namespace Orvex
