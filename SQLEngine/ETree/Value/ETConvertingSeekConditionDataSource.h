#pragma once

#include "SQLEngine/ETree/Value/ETSeekConditionDataSource.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex {
namespace DSI {
class IColumn;
}
namespace Support {
class ISqlToSqlConverter;
class IWarningListener;
class SqlData;
} // namespace Support
namespace SQLEngine {

// A seek value converted from the probe's type to the index column's, with a status that says
// how exact the conversion was: a rounded probe moves a range end to the neighbouring stored
// value, a probe outside the column type's range drops the end or empties the seek.
class ETConvertingSeekConditionDataSource : public ETSeekConditionDataSource
{
public:
    // `probeColumn` describes the probe, `columnType` is the index column's type, `listener`
    // receives conversion warnings. "InvalidArgument" for a missing column, type or listener and
    // for a conversion that does not keep index order.
    ETConvertingSeekConditionDataSource(Support::SharedPtr<ETValueExpr> value, DSI::IColumn* probeColumn,
        Support::SqlTypeMetadata* columnType, Support::IWarningListener* listener, bool emptyStringIsNull);

    ~ETConvertingSeekConditionDataSource() override;

    // Conversion errors pass through and leave the value to be evaluated again.
    bool UpdateData(ETSeekConditionDataConversionStatus& status) override;

private:
    Support::SqlTypeMetadata m_targetType;
    Support::AutoPtr<Support::ISqlToSqlConverter> m_converter;
    Support::AutoPtr<Support::SqlData> m_target;
    Support::IWarningListener* m_listener;
};

} // namespace SQLEngine
} // namespace Orvex
