#pragma once

#include "SQLEngine/DSIExt/DSIExtIndexKey.h"
#include "SQLEngine/DSIExt/DSIExtSeekType.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "Support/AutoPtr.h"

#include <vector>

namespace Orvex {
namespace Support {
class SqlTypeMetadata;
}
namespace SQLEngine {

class ETBooleanExpr;
class ETIndexedResult;
struct ETMoveRequest;
class ETRelationalExpr;
class ETValueExpr;

// The probe of an indexed join: the driving row's key values, made into an index key and sought
// in the indexed inner operand.
class ETIndexProbe
{
public:
    // The expressions are not owned (they are nodes of the join condition); one type per
    // expression.
    ETIndexProbe(const std::vector<ETValueExpr*>& keyExpressions,
        const std::vector<Support::SqlTypeMetadata*>& keyTypes, DSIExtSeekType seekType);

    // The inner operand as the probe needs it: "InvalidArgument" at that place unless it is an
    // indexed result.
    static ETIndexedResult* AsIndexedResult(ETRelationalExpr* inner, const char* sourcePath, int line);

    // The next right row that, with the current driving row, makes the condition TRUE. For a
    // new driving row the probe builds its key, resets the inner operand and seeks the key.
    bool NextMatch(ETIndexedResult* inner, ETBooleanExpr* condition, bool newDrivingRow,
        const ETMoveRequest& request);


private:
    void BuildKey();
    bool Seek(ETIndexedResult* inner);

    std::vector<ETDataRequest> m_keyRequests;
    std::vector<ETValueExpr*> m_keyExpressions;
    Support::AutoPtr<DSIExtIndexKey> m_currentKey;
    DSIExtSeekType m_seekType;
};

} // namespace SQLEngine
} // namespace Orvex
