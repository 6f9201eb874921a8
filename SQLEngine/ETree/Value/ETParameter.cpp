#include "SQLEngine/ETree/Value/ETParameter.h"

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <cstring>
#include <vector>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "ETree/Value/ETParameter";
// The places these errors report are fixed, so that diagnostics stay the same across builds.
constexpr int GET_CHILD_LINE = 118;
constexpr int RETRIEVE_DATA_LINE = 57;
constexpr int SIZE_MISMATCH_LINE = 64;
} // namespace

ETParameter::ETParameter(const void* inputData, unsigned int length, bool isDefaultValue, Support::SqlData* outputData)
    : m_inputIsNull(nullptr == inputData), m_outputData(outputData), m_isDefaultValue(isDefaultValue)
{
    if (inputData)
    {
        const unsigned char* bytes = static_cast<const unsigned char*>(inputData);
        m_input.assign(bytes, bytes + length);
    }
}

void ETParameter::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitParameter(this);
}

ETNode* ETParameter::GetChild(unsigned int)
{
    throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(SOURCE_PATH, GET_CHILD_LINE));
}

bool ETParameter::RetrieveData(ETDataRequest& request)
{
    if (m_isDefaultValue)
    {
        const std::vector<Support::orvex_wstring> place = SEErrorPlace("RetrieveData", SOURCE_PATH, RETRIEVE_DATA_LINE);
        throw SEInvalidOperationException(SE_EK_INVALID_OPR, place);
    }
    Support::SqlData* data = request.GetSqlData();
    if (m_inputIsNull)
    {
        data->SetNull(true);
        return false;
    }
    const unsigned int length = static_cast<unsigned int>(m_input.size());
    data->SetLength(length);
    // A fixed-size holder keeps its own size whatever length is set: bytes of another size do not
    // belong to its type and must not be written past it.
    if (data->GetLength() != length)
    {
        throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(SOURCE_PATH, SIZE_MISMATCH_LINE));
    }
    data->SetNull(false);
    if (0 != length)
    {
        std::memcpy(data->GetBuffer(), m_input.data(), m_input.size());
    }
    return false;
}

void ETParameter::SetInputData(const void* data, unsigned int length)
{
    if (data)
    {
        // assign reuses the held array when the length is unchanged.
        const unsigned char* bytes = static_cast<const unsigned char*>(data);
        m_input.assign(bytes, bytes + length);
    }
    m_isDefaultValue = false;
    m_inputIsNull = (nullptr == data);
}

} // namespace SQLEngine
} // namespace Orvex
