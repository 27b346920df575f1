#!/bin/sh
# Starts Debian's vsftpd on 127.0.0.1 for benchmarks, with a configuration
# file of its own in a new temporary folder, and prints one line:
#   PORT <port> ROOT <folder served> PID <process id> DIR <temporary folder>
# The served folder is writable: anonymous users (no password) may upload,
# overwrite and make folders there. Passive ports lie in 40000-49999, a
# range wide enough that a thousand files in a row do not wait for ports
# still closing from the files before.
# Stop it with:  bench/vsftpd-server.sh stop <temporary folder>
# (as root the anonymous user is "ftp", locked into the folder; under
# another user vsftpd runs as that user).
set -eu
VSFTPD=/usr/sbin/vsftpd

if [ "${1:-}" = stop ]; then
    dir=$2
    [ -f "$dir/pid" ] && kill "$(cat "$dir/pid")" 2>/dev/null || true
    rm -rf "$dir"
    exit 0
fi

[ -x "$VSFTPD" ] || { echo "vsftpd is not installed (apt-get install vsftpd)" >&2; exit 1; }
dir=$(mktemp -d /tmp/bench-vsftpd-XXXXXX)
chmod 755 "$dir"
mkdir -p "$dir/chroot" "$dir/empty" "$dir/chroot/pub"
chmod 755 "$dir/chroot"
if [ "$(id -u)" = 0 ]; then
    chown ftp "$dir/chroot/pub"
    who="ftp_username=ftp
nopriv_user=nobody"
else
    who="run_as_launching_user=YES"
fi

free_port() {
    python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'
}

# Passive ports above the kernel's range for outgoing connections: vsftpd
# ends the whole session ("500 OOPS: vsf_sysutil_bind") when the port it
# picked is taken by a client's data connection at the moment it listens,
# which a client of thousands of files meets now and then.
read -r _ ephemeral_high < /proc/sys/net/ipv4/ip_local_port_range 2>/dev/null || ephemeral_high=60999
if [ "$ephemeral_high" -lt 64000 ]; then
    pasv_min=$((ephemeral_high + 1))
    pasv_max=$((ephemeral_high + 4000 < 65535 ? ephemeral_high + 4000 : 65535))
else
    pasv_min=40000
    pasv_max=49999
fi

for attempt in 1 2 3 4 5; do
    port=$(free_port)
    cat > "$dir/vsftpd.conf" <<CONF
listen=YES
listen_ipv6=NO
listen_address=127.0.0.1
listen_port=$port
background=NO
anonymous_enable=YES
no_anon_password=YES
local_enable=NO
write_enable=YES
anon_upload_enable=YES
anon_mkdir_write_enable=YES
anon_other_write_enable=YES
anon_umask=022
anon_root=$dir/chroot
pasv_enable=YES
pasv_address=127.0.0.1
pasv_min_port=$pasv_min
pasv_max_port=$pasv_max
$who
seccomp_sandbox=NO
xferlog_enable=NO
max_clients=0
max_per_ip=0
secure_chroot_dir=$dir/empty
CONF
    "$VSFTPD" "$dir/vsftpd.conf" >"$dir/log" 2>&1 &
    echo $! > "$dir/pid"
    for i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do
        if python3 - "$port" <<'PY' 2>/dev/null
import socket, sys
s = socket.create_connection(("127.0.0.1", int(sys.argv[1])), timeout=1)
sys.exit(0 if s.recv(3) == b"220" else 1)
PY
        then
            echo "PORT $port ROOT $dir/chroot/pub PID $(cat "$dir/pid") DIR $dir"
            exit 0
        fi
        kill -0 "$(cat "$dir/pid")" 2>/dev/null || break
        sleep 0.2
    done
    kill "$(cat "$dir/pid")" 2>/dev/null || true
done
echo "vsftpd did not start: $(cat "$dir/log")" >&2
rm -rf "$dir"
exit 1
