#pragma once

#include "SQLEngine/ETree/Relational/ETRowListener.h"

namespace Orvex {
namespace SQLEngine {

class ETValueList;

// Folds every reported row into an aggregation list: each aggregate updates its running state,
// every other value ignores the row.
class ETDuplicatedRowListener : public ETRowListener
{
public:
    // The list is not owned and must outlive the listener.
    explicit ETDuplicatedRowListener(ETValueList* list) : m_list(list) {}

    void OnNewRow() override;

private:
    ETValueList* m_list;
};

} // namespace SQLEngine
} // namespace Orvex
