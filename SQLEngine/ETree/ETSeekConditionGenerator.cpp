/*
 * Computes the key values for an index seek from value expressions and keeps them in one seek
 * condition that is updated in place. Leading index columns are compared for equality, and the
 * column after them may carry a range or a simple condition. GenerateSeekCondition converts the
 * current values, gives up as soon as one of them rules out every row, and otherwise makes the
 * condition readable through GetGeneratedSeekCondition. For ranges, the condition on the last
 * column is taken out, adjusted and put back on each round, so its objects are reused.
 */
#include "SQLEngine/ETree/ETSeekConditionGenerator.h"

#include "SQLEngine/DSIExt/IUseableIndexMetadata.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/ETValueExpr.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "ETSeekConditionGenerator";
constexpr const char* GET_GENERATED_NAME = "GetGeneratedSeekCondition";
constexpr const char* UPDATE_RANGE_NAME = "UpdateRangeData";
// Each of these is the line reported in the error place of one check. They are fixed values, so
// moving code does not change what an error reports.
constexpr int SIMPLE_RANGE_LINE = 31;
constexpr int UNSUPPORTED_RANGE_LINE = 52;
constexpr int RANGE_COLUMN_LINE = 55;
constexpr int LOWER_SOURCE_LINE = 115;
constexpr int UPPER_SOURCE_LINE = 116;
constexpr int NOT_GENERATED_LINE = 200;
constexpr int GET_CHILD_LINE = 228;
constexpr int LODGED_CONDITION_LINE = 336;
constexpr int LOWER_STATUS_LINE = 401;
constexpr int UPPER_STATUS_LINE = 467;

[[noreturn]] void ThrowInvalidArgument(int line)
{
    throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(SOURCE_PATH, line));
}

[[noreturn]] void ThrowInvalidRangeUpdate(int line)
{
    throw SEInvalidOperationException(SE_EK_INVALID_OPR, SEErrorPlace(UPDATE_RANGE_NAME, SOURCE_PATH, line));
}

// The number of equality columns is also the position of the column after them: two sources cover
// columns 0 and 1, and the range applies to column 2.
unsigned short CountOf(const Support::AutoVector<ETSeekConditionDataSource>& sources)
{
    return static_cast<unsigned short>(sources.size());
}

} // namespace

Support::AutoPtr<DSIExtColumnRangeCondition> ETSeekConditionGenerator::CreateRangeCondition(
    const IUseableIndexMetadata& metadata, unsigned short column, DSIExtRangeEndpointType lowerType,
    DSIExtRangeEndpointType upperType)
{
    if (!metadata.SupportsColumnCondition(COLUMN_CONDITION_RANGE, column))
    {
        ThrowInvalidArgument(UNSUPPORTED_RANGE_LINE);
    }
    if (column >= metadata.GetIndexColumns().size())
    {
        ThrowInvalidArgument(RANGE_COLUMN_LINE);
    }
    return Support::AutoPtr<DSIExtColumnRangeCondition>(
        new DSIExtColumnRangeCondition(*metadata.GetIndexColumns()[column]->GetMetadata(), lowerType, upperType));
}

Support::AutoPtr<DSIExtColumnCondition> ETSeekConditionGenerator::CreateSimpleColumnCondition(
    DSIExtColumnConditionType type)
{
    if (COLUMN_CONDITION_RANGE == type)
    {
        ThrowInvalidArgument(SIMPLE_RANGE_LINE);
    }
    // An empty pointer tells the seek condition that no column follows the equality columns with a
    // condition of its own.
    if (COLUMN_CONDITION_NONE == type)
    {
        return Support::AutoPtr<DSIExtColumnCondition>();
    }
    return Support::AutoPtr<DSIExtColumnCondition>(new DSIExtSimpleColumnCondition(type));
}

ETSeekConditionGenerator::ETSeekConditionGenerator(const IUseableIndexMetadata& metadata,
    Support::AutoVector<ETSeekConditionDataSource>& equalitySources, DSIExtRangeEndpointType lowerType,
    Support::AutoPtr<ETSeekConditionDataSource> lower, DSIExtRangeEndpointType upperType,
    Support::AutoPtr<ETSeekConditionDataSource> upper)
    : m_seekCondition(metadata, CountOf(equalitySources),
          CreateRangeCondition(metadata, CountOf(equalitySources), lowerType, upperType)),
      m_conditionKind(COLUMN_CONDITION_RANGE),
      m_lowerType(lowerType),
      m_lower(std::move(lower)),
      m_upperType(upperType),
      m_upper(std::move(upper))
{
    // A source must be given exactly when the endpoint is bounded. Later code follows m_lower and
    // m_upper on the strength of the endpoint type alone.
    if ((RANGE_ENDPOINT_UNBOUNDED == m_lowerType) != m_lower.IsNull())
    {
        ThrowInvalidArgument(LOWER_SOURCE_LINE);
    }
    if ((RANGE_ENDPOINT_UNBOUNDED == m_upperType) != m_upper.IsNull())
    {
        ThrowInvalidArgument(UPPER_SOURCE_LINE);
    }
    // Swapped after the checks, so a throw above leaves the equality sources with the caller. The
    // counts passed to m_seekCondition were read while the caller's list was still full.
    m_equalitySources.swap(equalitySources);
    // Made in advance for LodgeCondition, which needs it when conversion drops both ends of the
    // range.
    m_spareNotNull = Support::AutoPtr<DSIExtSimpleColumnCondition>(new DSIExtSimpleColumnCondition(COLUMN_CONDITION_NOT_NULL));
    BuildChildren();
}

ETSeekConditionGenerator::ETSeekConditionGenerator(const IUseableIndexMetadata& metadata,
    Support::AutoVector<ETSeekConditionDataSource>& equalitySources, DSIExtColumnConditionType conditionType)
    : m_seekCondition(metadata, CountOf(equalitySources), CreateSimpleColumnCondition(conditionType)),
      m_conditionKind(conditionType)
{
    m_equalitySources.swap(equalitySources);
    BuildChildren();
}

ETSeekConditionGenerator::~ETSeekConditionGenerator() = default;

// Lists the expressions in the order equality sources, lower bound, upper bound. Null sources add
// no child, so child and segment positions can differ: for sources a, null, b, child 1 is b while
// its segment is 2.
void ETSeekConditionGenerator::BuildChildren()
{
    for (ETSeekConditionDataSource* source : m_equalitySources)
    {
        if (nullptr != source)
        {
            m_children.push_back(source->GetValueExpr());
        }
    }
    if (RANGE_ENDPOINT_UNBOUNDED != m_lowerType)
    {
        m_children.push_back(m_lower->GetValueExpr());
    }
    if (RANGE_ENDPOINT_UNBOUNDED != m_upperType)
    {
        m_children.push_back(m_upper->GetValueExpr());
    }
}

void ETSeekConditionGenerator::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitSeekConditionGenerator(this);
}

ETNode* ETSeekConditionGenerator::GetChild(unsigned int index)
{
    if (index >= m_children.size())
    {
        ThrowInvalidArgument(GET_CHILD_LINE);
    }
    return m_children[index];
}

// Open, Close and Reset reach just the child expressions; a condition generated earlier stays as
// it is.
void ETSeekConditionGenerator::Open()
{
    for (ETValueExpr* child : m_children)
    {
        child->Open();
    }
}

void ETSeekConditionGenerator::Close()
{
    for (ETValueExpr* child : m_children)
    {
        child->Close();
    }
}

void ETSeekConditionGenerator::Reset()
{
    for (ETValueExpr* child : m_children)
    {
        child->Reset();
    }
}

// The pointer leads to the member itself, so the next GenerateSeekCondition changes what the
// caller sees through it.
const DSIExtSeekCondition* ETSeekConditionGenerator::GetGeneratedSeekCondition() const
{
    if (!m_isGenerated)
    {
        throw SEInvalidOperationException(
            SE_EK_INVALID_OPR, SEErrorPlace(GET_GENERATED_NAME, SOURCE_PATH, NOT_GENERATED_LINE));
    }
    return &m_seekCondition;
}

ETSeekConditionGenerator::GenerationResult ETSeekConditionGenerator::GenerateSeekCondition()
{
    // Cleared first, so that an early return or an exception below cannot leave a half-updated
    // condition readable.
    m_isGenerated = false;
    bool changed = false;
    for (std::size_t i = 0; i < m_equalitySources.size(); ++i)
    {
        ETSeekConditionDataSource* source = m_equalitySources[i];
        if (nullptr == source)
        {
            // IS NULL: the segment stays NULL.
            continue;
        }
        ETSeekConditionDataConversionStatus status = SEEK_DATA_EXACT;
        // The change is noted before the status is judged, and UpdateData runs for each source
        // reached in the loop, changed or not.
        if (source->UpdateData(status))
        {
            changed = true;
        }
        // A rounded or out-of-range probe equals no stored value, and NULL equals nothing.
        if (SEEK_DATA_EXACT != status)
        {
            return SEEK_CONDITION_NO_MATCH;
        }
        const DSIExtKeySegment& segment = source->GetData();
        if (segment.IsNull())
        {
            return SEEK_CONDITION_NO_MATCH;
        }
        m_seekCondition.SetSegment(static_cast<unsigned short>(i), segment, false);
    }
    // The range is evaluated after all equality values have passed, so its sources are not updated
    // when an equality already rules out every row.
    const GenerationResult range = UpdateRangeData();
    if (SEEK_CONDITION_NO_MATCH == range)
    {
        return SEEK_CONDITION_NO_MATCH;
    }
    m_isGenerated = true;
    // Unchanged means that no source reported a change during this call.
    return (changed || (SEEK_CONDITION_CHANGED == range)) ? SEEK_CONDITION_CHANGED : SEEK_CONDITION_UNCHANGED;
}

ETSeekConditionGenerator::GenerationResult ETSeekConditionGenerator::UpdateRangeData()
{
    if (COLUMN_CONDITION_RANGE != m_conditionKind)
    {
        return SEEK_CONDITION_UNCHANGED;
    }
    // Taken back before the endpoints are evaluated. If one of them then rules out every row, the
    // seek condition stays without a last column condition and the objects wait in the spare
    // members.
    TakeBackLastColumnCondition();
    bool changed = false;
    // An endpoint that stays not present is left out of the range, whether it was unbounded from
    // the start or dropped by the conversion.
    Endpoint lower{false, RANGE_ENDPOINT_UNBOUNDED, DSIExtKeySegment()};
    Endpoint upper{false, RANGE_ENDPOINT_UNBOUNDED, DSIExtKeySegment()};
    if ((RANGE_ENDPOINT_UNBOUNDED != m_lowerType) && !UpdateEndpoint(*m_lower, m_lowerType, true, changed, lower))
    {
        return SEEK_CONDITION_NO_MATCH;
    }
    if ((RANGE_ENDPOINT_UNBOUNDED != m_upperType) && !UpdateEndpoint(*m_upper, m_upperType, false, changed, upper))
    {
        return SEEK_CONDITION_NO_MATCH;
    }
    LodgeCondition(lower, upper);
    return changed ? SEEK_CONDITION_CHANGED : SEEK_CONDITION_UNCHANGED;
}

// False means that no row can match. True means go on, but the endpoint may still be not present
// when its bound turned out to be needless.
bool ETSeekConditionGenerator::UpdateEndpoint(ETSeekConditionDataSource& source, DSIExtRangeEndpointType requested,
    bool isLower, bool& changed, Endpoint& endpoint)
{
    ETSeekConditionDataConversionStatus status = SEEK_DATA_EXACT;
    if (source.UpdateData(status))
    {
        changed = true;
    }
    // The test goes by numeric order, so a status numbered after SEEK_DATA_ROUNDED_UP throws here
    // instead of passing through the switch, which has no default.
    if (static_cast<int>(status) > static_cast<int>(SEEK_DATA_ROUNDED_UP))
    {
        ThrowInvalidRangeUpdate(isLower ? LOWER_STATUS_LINE : UPPER_STATUS_LINE);
    }
    switch (status)
    {
    case SEEK_DATA_EXACT:
        endpoint.m_type = requested;
        break;
    case SEEK_DATA_BELOW_TYPE_RANGE:
        // Every value lies above the probe: no lower bound is needed, and no value below it exists.
        return isLower;
    // For a 16-bit column, an upper bound of 40000 excludes nothing and is dropped, while a lower
    // bound of 40000 leaves no possible value.
    case SEEK_DATA_ABOVE_TYPE_RANGE:
        return !isLower;
    case SEEK_DATA_ROUNDED_DOWN:
        // The key is below the probe: a lower bound must exclude it, an upper bound keep it.
        endpoint.m_type = isLower ? RANGE_ENDPOINT_EXCLUSIVE : RANGE_ENDPOINT_INCLUSIVE;
        // The requested type is overridden: with 5.5 rounded down to 5 in an integer column, a
        // lower bound becomes "above 5" and an upper bound "5 or below".
        break;
    case SEEK_DATA_ROUNDED_UP:
        endpoint.m_type = isLower ? RANGE_ENDPOINT_INCLUSIVE : RANGE_ENDPOINT_EXCLUSIVE;
        // With 5.5 rounded up to 6, a lower bound becomes "6 or above" and an upper bound "below
        // 6".
        break;
    }
    endpoint.m_segment = source.GetData();
    if (endpoint.m_segment.IsNull())
    {
        // A comparison with NULL holds for no row.
        return false;
    }
    endpoint.m_isPresent = true;
    return true;
}

void ETSeekConditionGenerator::TakeBackLastColumnCondition()
{
    // Nothing is lodged after a round that ended without a match in the range; the spare members
    // already hold the objects then.
    if (!m_seekCondition.HasLastColumnCondition())
    {
        return;
    }
    Support::AutoPtr<DSIExtColumnCondition> taken = m_seekCondition.TakeLastColumnCondition();
    switch (taken->GetConditionType())
    {
    case COLUMN_CONDITION_RANGE:
        // The range pointer is read while taken still holds the object, and taken then gives it
        // up, which leaves a single owner.
        m_spareRange = Support::AutoPtr<DSIExtColumnRangeCondition>(taken->GetAsColumnRange());
        taken.Detach();
        break;
    case COLUMN_CONDITION_NOT_NULL:
        m_spareNotNull = Support::AutoPtr<DSIExtSimpleColumnCondition>(
            static_cast<DSIExtSimpleColumnCondition*>(taken.Detach()));
        break;
    // A range generator lodges a range or a not-null test, so another kind here means the state is
    // broken.
    default:
        ThrowInvalidRangeUpdate(LODGED_CONDITION_LINE);
    }
}

// Needs the range object back in m_spareRange, so TakeBackLastColumnCondition must have run
// before.
void ETSeekConditionGenerator::LodgeCondition(const Endpoint& lower, const Endpoint& upper)
{
    // The type changes are ordered so that both ends are never unbounded at once.
    if (lower.m_isPresent)
    {
        m_spareRange->SetMinimumType(lower.m_type);
        m_spareRange->SetMinimumSegment(lower.m_segment, false);
        if (upper.m_isPresent)
        {
            m_spareRange->SetMaximumType(upper.m_type);
            m_spareRange->SetMaximumSegment(upper.m_segment, false);
        }
        else
        {
            m_spareRange->SetMaximumType(RANGE_ENDPOINT_UNBOUNDED);
        }
    }
    else if (upper.m_isPresent)
    {
        // If the last round had a lower end alone, the maximum is still unbounded here. Setting it
        // first gives the range two bounded ends for a moment, and then the minimum can be
        // released.
        m_spareRange->SetMaximumType(upper.m_type);
        m_spareRange->SetMaximumSegment(upper.m_segment, false);
        m_spareRange->SetMinimumType(RANGE_ENDPOINT_UNBOUNDED);
    }
    else
    {
        // Every range excludes NULL: with both ends dropped exactly that test is left.
        m_seekCondition.SetLastColumnCondition(Support::AutoPtr<DSIExtColumnCondition>(m_spareNotNull.Detach()));
        // The range object stays in m_spareRange for a later round in which an end is present
        // again.
        return;
    }
    // Ownership moves to the seek condition, which leaves m_spareRange empty until the next round
    // takes the object back.
    m_seekCondition.SetLastColumnCondition(Support::AutoPtr<DSIExtColumnCondition>(m_spareRange.Detach()));
}

} // namespace SQLEngine
} // namespace Orvex
