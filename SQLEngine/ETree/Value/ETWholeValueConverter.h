#pragma once

#include "SQLEngine/ETree/ETDataRequest.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

namespace Orvex {
namespace Support {
class IWarningListener;
class SqlData;
} // namespace Support
namespace SQLEngine {

// Converts a value whole into the type of the first target holder it meets and keeps the result,
// so that the consumer's pieces are cut from converted bytes: a conversion that changes the width
// of characters then never overlaps, leaves gaps or splits a character between pieces.
class ETWholeValueConverter
{
public:
    // The listener is not owned and receives the converter's warnings.
    explicit ETWholeValueConverter(Support::IWarningListener* listener);

    // True until the first conversion, then only for holders of the type the converter writes.
    bool Accepts(const Support::SqlData& target) const;

    // Converts `source` whole, making the converter for `target`'s type the first time (a refused
    // pair keeps nothing, so the next call tries again). Null on success, otherwise the result for
    // the caller to check.
    Support::AutoPtr<Support::ConversionResult> Convert(Support::SqlData& source, const Support::SqlData& target);

    // The request's piece of the held value (offset, maximum size, -1 for all of the rest); true
    // while converted bytes remain after it. Fixed-size values are delivered whole.
    bool Serve(ETDataRequest& request) const;

private:
    Support::IWarningListener* m_listener;
    Support::AutoPtr<Support::ISqlToSqlConverter> m_converter;
    // The converted value, in a holder of the converter's target type.
    Support::AutoPtr<ETDataRequest> m_converted;
    short m_targetType;
    bool m_targetIsUnsigned;
    bool m_isPieceable;
};

} // namespace SQLEngine
} // namespace Orvex
