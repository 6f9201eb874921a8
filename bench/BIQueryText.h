#pragma once
// The text of a typical BI query: tables joined on the first one's key (the
// names given), two grouping columns and the rest of the select items aggregates
// over CASE expressions and scalar-function escapes, with GROUP BY.

#include <string>

namespace Orvex::Bench {

// in_table(t) is the table of the t-th join member (1-based); the members are aliased t1, t2, ...
template <typename TableName>
std::string BIQueryText(int in_tables, int in_items, TableName in_table)
{
    std::string items = "t1.id, t1.name";
    for (int i = 2; i < in_items; ++i)
    {
        const std::string t = "t" + std::to_string(1 + i % in_tables);
        switch (i % 4)
        {
        case 0:
            items += ", MAX({fn UCASE(" + t + ".city)})";
            break;
        case 1:
            items += ", SUM(CASE WHEN " + t + ".id > " + std::to_string(i) + " THEN 1 ELSE 0 END)";
            break;
        case 2:
            items += ", MIN({fn YEAR(" + t + ".since)})";
            break;
        default:
            items += ", MAX({fn CONCAT(" + t + ".name, {fn LCASE(" + t + ".city)})})";
            break;
        }
    }
    std::string from = in_table(1) + " t1";
    for (int t = 2; t <= in_tables; ++t)
    {
        const std::string alias = "t" + std::to_string(t);
        from += " INNER JOIN " + in_table(t) + " " + alias + " ON " + alias + ".id = t1.id";
    }
    return "SELECT " + items + " FROM " + from + " WHERE t1.id > 0 GROUP BY t1.id, t1.name";
}

} // namespace Orvex::Bench
