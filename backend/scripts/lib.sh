# Shared by the backend scripts: where things live and how PostgreSQL is run.
BACKEND_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
RUN_DIR="${HOVIX_BACKEND_RUN:-$BACKEND_DIR/.run/dev}"
CONFIG="$BACKEND_DIR/config/local.json"
PG_BIN="${HOVIX_PG_BIN:-/usr/lib/postgresql/15/bin}"

config_value() {  # config_value KEY
  node -e 'const c=require(process.argv[1]); process.stdout.write(String(c[process.argv[2]]))' "$CONFIG" "$1"
}

# PostgreSQL refuses to run as root: as root it runs as the postgres user. The database
# password reaches its tools in the environment (PGPASSWORD), never on a command line.
as_pg() {
  if [ "$(id -u)" -eq 0 ]; then runuser -w PGPASSWORD -u postgres -- "$@"; else "$@"; fi
}

pid_alive() {  # pid_alive FILE
  [ -f "$1" ] && kill -0 "$(cat "$1")" 2>/dev/null
}

# The data folder: under the run folder, unless the postgres user cannot reach it
# (a checkout inside a private home folder); then under /tmp, remembered in the run folder.
pg_data_dir() {
  if [ -f "$RUN_DIR/pgdata.path" ]; then cat "$RUN_DIR/pgdata.path"; else echo "$RUN_DIR/pg"; fi
}
