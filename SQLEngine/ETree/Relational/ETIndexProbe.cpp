#include "SQLEngine/ETree/Relational/ETIndexProbe.h"

#include "DSI/TemporaryTable/TemporaryTable.h"
#include "SQLEngine/ETree/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETValueExpr.h"
#include "SQLEngine/ETree/Relational/ETIndexedResult.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <cstring>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* INDEX_PROBE_SOURCE_PATH = "ETree/Relational/ETIndexProbe";
} // namespace

ETIndexProbe::ETIndexProbe(const std::vector<ETValueExpr*>& keyExpressions,
    const std::vector<Support::SqlTypeMetadata*>& keyTypes, DSIExtSeekType seekType)
    : m_keyExpressions(keyExpressions), m_seekType(seekType)
{
    if (keyExpressions.empty() || (keyExpressions.size() != keyTypes.size()))
    {
        SE_THROW_INVALID_ARG(INDEX_PROBE_SOURCE_PATH);
    }
    m_keyRequests.reserve(keyTypes.size());
    for (Support::SqlTypeMetadata* type : keyTypes)
    {
        m_keyRequests.emplace_back(type, true);
        m_keyRequests.back().SetMaxSize(
            type->IsLOBType() ? static_cast<std::intptr_t>(DSI::TemporaryTable::GetMaxCachedLOBSize()) : -1);
    }
}

ETIndexedResult* ETIndexProbe::AsIndexedResult(ETRelationalExpr* inner, const char* sourcePath, int line)
{
    if ((nullptr == inner) || (ET_NT_INDEXED_RESULT != inner->GetNodeType()))
    {
        throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(sourcePath, line));
    }
    return static_cast<ETIndexedResult*>(inner);
}

void ETIndexProbe::BuildKey()
{
    // The key frees the segments made so far if a later expression fails.
    std::vector<DSIExtIndexKey::Segment>* made = new std::vector<DSIExtIndexKey::Segment>();
    Support::AutoPtr<DSIExtIndexKey> building(new DSIExtIndexKey(made));
    made->reserve(m_keyRequests.size());
    for (std::size_t i = 0; i < m_keyRequests.size(); ++i)
    {
        ETDataRequest& request = m_keyRequests[i];
        Support::SqlData* value = request.GetSqlData();
        value->SetNull(false);
        m_keyExpressions[i]->RetrieveData(request);
        if (value->IsNull())
        {
            made->emplace_back(nullptr, 0);
            continue;
        }
        const unsigned int length = value->GetLength();
        unsigned char* bytes = new unsigned char[(0 == length) ? 1 : length];
        std::memcpy(bytes, value->GetBuffer(), length);
        made->emplace_back(bytes, length);
    }
    // A range sought from the first non-NULL entry follows the equalities of the key, which the
    // seek must keep: it starts after the key whose range part is NULL, among the rows of the
    // driving row's equal part, not at the first row of the whole index.
    if (DSIEXT_SEEK_FIRST_NOT_NULL == m_seekType)
    {
        DSIExtIndexKey::Segment& range = made->back();
        delete[] range.first;
        range = DSIExtIndexKey::Segment(nullptr, 0);
    }
    m_currentKey = std::move(building);
}

bool ETIndexProbe::Seek(ETIndexedResult* inner)
{
    BuildKey();
    inner->Reset();
    const DSIExtSeekType type = (DSIEXT_SEEK_FIRST_NOT_NULL == m_seekType) ? DSIEXT_SEEK_GREATER : m_seekType;
    return inner->Seek(*m_currentKey, type);
}

bool ETIndexProbe::NextMatch(
    ETIndexedResult* inner, ETBooleanExpr* condition, bool newDrivingRow, const ETMoveRequest& request)
{
    if (newDrivingRow && Seek(inner) && (ET_TRUE == condition->Evaluate()))
    {
        return true;
    }
    if (inner->IsFilling())
    {
        // The first probe hands out its candidates in input order: each is tested.
        while (inner->Move(request))
        {
            if (ET_TRUE == condition->Evaluate())
            {
                return true;
            }
        }
        return false;
    }
    // In index order the matches follow the sought key without a gap.
    return inner->Move(request) && (ET_TRUE == condition->Evaluate());
}

} // namespace SQLEngine
} // namespace Orvex
