# Sourced by the set-up scripts: install_missing PACKAGE:CHECK ... installs
# the Debian packages whose check fails. A check is a command name, or a
# path (starting with /) that must exist. Uses sudo only when not root.
install_missing() {
  local need=() item package check
  for item in "$@"; do
    package=${item%%:*}
    check=${item#*:}
    if [[ $check == /* ]]; then
      [ -e "$check" ] || need+=("$package")
    else
      command -v "$check" >/dev/null 2>&1 || need+=("$package")
    fi
  done
  [ ${#need[@]} -gt 0 ] || return 0
  echo "installing: ${need[*]}"
  local sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${need[@]}"
}
