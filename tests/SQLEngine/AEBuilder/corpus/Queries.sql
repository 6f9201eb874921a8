SELECT id, name FROM emp
SELECT DISTINCT dept FROM emp
SELECT dept, COUNT(*), SUM(salary) FROM emp GROUP BY dept HAVING SUM(salary) > 100
SELECT name FROM emp ORDER BY salary DESC
SELECT TOP 3 name FROM emp
SELECT name FROM emp LIMIT 5
SELECT name FROM emp ORDER BY name LIMIT 5
SELECT id FROM emp UNION SELECT id FROM dept ORDER BY 1
SELECT d.x, d.y FROM (SELECT id, name FROM emp) AS d (x, y)
SELECT e.name, d.title FROM emp e JOIN dept d ON e.dept = d.id
SELECT e.name, d.title FROM {oj emp e LEFT OUTER JOIN dept d ON e.dept = d.id}
SELECT name FROM emp e WHERE EXISTS (SELECT 1 FROM dept d WHERE d.id = e.dept AND EXISTS (SELECT 1 FROM emp f WHERE f.salary > e.salary AND f.dept = d.id))
SELECT v.n, v.s FROM (VALUES (1, 'a'), (2, 'bc')) AS v (n, s)
SELECT CASE WHEN salary > 10 THEN 'high' ELSE 'low' END, CASE dept WHEN 1 THEN name END FROM emp
SELECT NULLIF(name, 'x'), COALESCE(salary, 0, ?) FROM emp
SELECT name FROM emp WHERE id = ? AND salary BETWEEN ? AND ?
SELECT e.*, d.* FROM emp e, dept d
SELECT {fn UCASE(name)}, {fn CONCAT(name, title)}, {fn LENGTH(name)}, {fn REPLACE(name, 'a', title)} FROM emp, dept
SELECT {fn ABS(salary)}, {fn MOD(id, 3)}, {fn ROUND(salary, 1)}, {fn POWER(2, -1)} FROM emp
SELECT {fn CURRENT_TIMESTAMP(3)}, {fn TIMESTAMPADD(SQL_TSI_DAY, 1, {ts '2020-01-01 00:00:00.123'})}, {fn DAYNAME({d '2020-02-28'})} FROM emp
SELECT CONVERT(id, SQL_VARCHAR), {fn IFNULL(name, 'x')}, {fn SUBSTRING(name, 1, ?)} FROM emp
SELECT name FROM emp WHERE {fn LOCATE('a', name)} > 0
SELECT {fn SQRT(-1)} FROM emp
