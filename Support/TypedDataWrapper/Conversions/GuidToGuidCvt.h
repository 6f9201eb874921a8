#pragma once

#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"

namespace Orvex
{
namespace Support
{

// A GUID between the SQL value and the application's structure; the
// structure has no flag, so a value from the application is always set.
class GuidToGuidCvt : public ISqlToCConverter, public ICToSqlConverter
{
public:
    GuidToGuidCvt() {}
    ~GuidToGuidCvt() override {}

    ConversionResult* Convert(SqlData& source, SqlCData& target) override;
    ConversionResult* Convert(SqlCData& source, SqlData& target) override;
};

} // namespace Support
} // namespace Orvex
