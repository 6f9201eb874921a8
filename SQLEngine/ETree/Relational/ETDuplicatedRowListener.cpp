/*
 * Turns each row notification into one Update call on the value list.
 */
#include "SQLEngine/ETree/Relational/ETDuplicatedRowListener.h"

#include "SQLEngine/ETree/Value/ETValueList.h"

namespace Orvex {
namespace SQLEngine {

void ETDuplicatedRowListener::OnNewRow()
{
    m_list->Update();
}

} // namespace SQLEngine
} // namespace Orvex
