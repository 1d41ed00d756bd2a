# Sourced by the build scripts: the job count of every build and test step, $QUENLAR_JOBS or one
# per core.
quenlar_jobs=${QUENLAR_JOBS:-$(nproc)}
if ! [[ "$quenlar_jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "QUENLAR_JOBS must be a count of 1 or more, not \"$quenlar_jobs\"" >&2
  exit 2
fi
