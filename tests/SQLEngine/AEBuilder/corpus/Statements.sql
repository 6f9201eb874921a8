INSERT INTO emp (id, name) VALUES (1, 'a'), (2, 'bc')
INSERT INTO emp (id, name) VALUES (2, DEFAULT)
INSERT INTO dept SELECT id, name FROM emp WHERE dept = ?
INSERT INTO dept DEFAULT VALUES
UPDATE emp SET salary = salary * 2, name = DEFAULT WHERE dept IN (SELECT id FROM dept WHERE dept.id = emp.id)
DELETE FROM emp WHERE salary > ?
DELETE FROM dept
CREATE TABLE staff (id INTEGER NOT NULL, name VARCHAR(10), PRIMARY KEY (id))
DROP TABLE dept
CREATE UNIQUE INDEX by_name ON emp (name DESC, id)
DROP INDEX by_name ON emp
{call nosuch(1, ?)}
