#pragma once

#include "DSI/DSIConnPropertyKey.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETNullaryFn.h"
#include "Support/AttributeData.h"
#include "Support/TypedDataWrapper/ConversionUtilities.h"

namespace Orvex {
namespace SQLEngine {

// A text property of the statement's connection, read once through the data-engine context when
// the node is built and delivered unchanged in every row, never cut to the declared length; NULL
// when the connection holds the null string.
template <int PROPERTY_KEY>
class ETConnectionTextFnT : public ETNullaryFn
{
public:
    // "InvalidOperation" when the property does not hold a wide string.
    explicit ETConnectionTextFnT(DSIExtDataEngineContext* context)
        : m_text(*context->GetProperty(DSI::DSIConnPropertyKey(PROPERTY_KEY))->GetWStringValue())
    {
    }

    // Always the whole value; false.
    bool RetrieveData(ETDataRequest& request) override
    {
        Support::ConvertWStringToSqlData(m_text, *request.GetSqlData());
        return false;
    }

private:
    Support::orvex_wstring m_text;
};

} // namespace SQLEngine
} // namespace Orvex
