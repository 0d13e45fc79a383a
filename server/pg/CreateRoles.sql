-- The two roles of orvane-server on PostgreSQL, and the wall around the client role.
--
-- Run once by a superuser with psql, in the database the server will use:
--   psql -v ON_ERROR_STOP=1 -d DATABASE -f server/pg/CreateRoles.sql
-- Roles belong to the whole cluster, but the functions taken away below are per database: run
-- the script again in every database the server uses, or once in template1 before those
-- databases are created from it. Running it twice changes nothing.
--
-- orvane_server owns the schemas orvane and orvane_server, which the server creates when they
-- are missing (it needs CREATE on the database, granted below). orvane_client runs the editor's
-- statements: the server grants it the application's schema and its three tables, and
-- nothing else. Give each role a password with \password when the server connects over TCP.

DO $$
BEGIN
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'orvane_server') THEN
    CREATE ROLE orvane_server LOGIN;
  END IF;
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'orvane_client') THEN
    CREATE ROLE orvane_client LOGIN;
  END IF;
END
$$;

-- No temporary tables for the client role: nothing of a client statement outlives it on the
-- connection. The server's role notes there the rows each statement changes.
GRANT CONNECT, CREATE, TEMPORARY ON DATABASE :"DBNAME" TO orvane_server;
GRANT CONNECT ON DATABASE :"DBNAME" TO orvane_client;
REVOKE TEMPORARY ON DATABASE :"DBNAME" FROM PUBLIC;
REVOKE CREATE ON SCHEMA public FROM PUBLIC;

-- Functions every role may run by default, which a client statement must not reach:
--   the large objects (storage outside the tables, and files of the server's machine);
--   set_config, which would change the limits the server sets for a statement;
--   advisory locks, which would outlive the statement on the connection;
--   the signals to other sessions of the same role (another editor's statement);
--   the functions that run a query given as text (query_to_xml and its kin, ts_stat,
--   ts_rewrite), which would run statements the server did not check.
-- The server's own role keeps what it uses: set_config (pg_dump needs it too) and the
-- advisory locks.
DO $$
DECLARE
  taken record;
BEGIN
  FOR taken IN
    SELECT p.oid::regprocedure AS function_name, p.proname
    FROM pg_proc p
    WHERE p.pronamespace = 'pg_catalog'::regnamespace
      AND (p.proname LIKE 'lo\_%' OR p.proname IN ('loread', 'lowrite')
           OR p.proname = 'set_config'
           OR p.proname LIKE 'pg\_%advisory\_%'
           OR p.proname IN ('pg_cancel_backend', 'pg_terminate_backend')
           OR p.proname IN ('query_to_xml', 'query_to_xmlschema', 'query_to_xml_and_xmlschema',
                            'cursor_to_xml', 'cursor_to_xmlschema', 'table_to_xml',
                            'table_to_xmlschema', 'table_to_xml_and_xmlschema', 'schema_to_xml',
                            'schema_to_xmlschema', 'schema_to_xml_and_xmlschema',
                            'database_to_xml', 'database_to_xmlschema',
                            'database_to_xml_and_xmlschema', 'ts_stat', 'ts_rewrite'))
  LOOP
    EXECUTE format('REVOKE EXECUTE ON FUNCTION %s FROM PUBLIC', taken.function_name);
    IF taken.proname = 'set_config' OR taken.proname LIKE 'pg\_%advisory\_%' THEN
      EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO orvane_server', taken.function_name);
    END IF;
  END LOOP;
END
$$;

-- The system's catalogue and its information schema, which every role may read by default:
-- the other roles, the settings, the sessions and every object of the database. A client
-- statement reads the application's three tables and nothing else; the server's own role
-- keeps them (its start-up checks read them, and so do the DBA's tools run as that role).
-- The catalogues shared by all the databases of the cluster (the list of databases, the
-- tablespaces ...) keep their rights: taking them here would take them in every database.
DO $$
DECLARE
  catalogue record;
BEGIN
  FOR catalogue IN
    SELECT c.oid::regclass AS relation_name
    FROM pg_class c
    WHERE c.relnamespace IN ('pg_catalog'::regnamespace, 'information_schema'::regnamespace)
      AND c.relkind IN ('r', 'v', 'm') AND NOT c.relisshared
  LOOP
    EXECUTE format('REVOKE SELECT ON %s FROM PUBLIC', catalogue.relation_name);
    EXECUTE format('GRANT SELECT ON %s TO orvane_server', catalogue.relation_name);
  END LOOP;
END
$$;
REVOKE USAGE ON SCHEMA information_schema FROM PUBLIC;
GRANT USAGE ON SCHEMA information_schema TO orvane_server;
