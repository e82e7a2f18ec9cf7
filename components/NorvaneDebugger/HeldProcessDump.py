# Run by gdb while it holds a process stopped, whether it attached to write a dump now or
# stopped the process at a fault: quillon_dump(dump file, most bytes[, call into]) writes the process's
# dump into the file, a gzip-compressed core of its own memory of at most that size, and
# prints "quillon-dump: " and the reason when it cannot (the file is then removed).
import gdb
import os
import zlib

DONT_DUMP, DO_DUMP = 16, 17  # MADV_DONTDUMP, MADV_DODUMP
FILE_BACKED = 0x4 | 0x8  # the coredump filter's private and shared file bits
PIECE = 1 << 20


def untouched_regions(pid):
    """The anonymous mappings that hold no page yet (address space reserved, or allocated and
    never touched), as (start, length): gdb would write each out whole, as zeros. Mappings the
    process keeps out of its own cores are left as they are."""
    regions, region, untouched = [], None, False
    with open("/proc/%d/smaps" % pid) as smaps:
        for line in smaps:
            fields = line.split()
            if len(fields) >= 5 and "-" in fields[0] and not fields[0].endswith(":"):
                start, end = (int(bound, 16) for bound in fields[0].split("-"))
                region, untouched = (start, end - start), len(fields) == 5 and fields[4] == "0"
            elif fields[:1] in (["Rss:"], ["Swap:"]) and len(fields) >= 2 and fields[1] != "0":
                untouched = False
            elif fields[:1] == ["VmFlags:"]:
                if region and untouched and "dd" not in fields:
                    regions.append(region)
                region = None
    return regions


def advise(regions, advice):
    # A call the process cannot take (its stack overflowed) only leaves the region in the core.
    for start, length in regions:
        try:
            gdb.execute("call (int)madvise(%#x, %d, %d)" % (start, length, advice), to_string=True)
        except gdb.error:
            pass


class AnonymousOnly:
    """Keeps mapped files out of the cores gdb writes of the process; its filter is given back."""

    def __init__(self, pid):
        self.path, self.before = "/proc/%d/coredump_filter" % pid, None
        try:
            with open(self.path) as f:
                before = int(f.read().strip(), 16)
            if before & FILE_BACKED:
                self.write(before & ~FILE_BACKED)
                self.before = before
        except (OSError, ValueError):
            pass

    def write(self, value):
        with open(self.path, "w") as f:
            f.write("%#x" % value)

    def restore(self):
        if self.before is not None:
            self.write(self.before)


def compress(core, dump_file, most_bytes):
    """Streams the raw core into the dump file as gzip; the reason when it would exceed the cap."""
    packer = zlib.compressobj(6, zlib.DEFLATED, 31)
    written = 0
    # A dump at a fault is made only now, private as a hang dump's file already is.
    out_fd = os.open(dump_file, os.O_WRONLY | os.O_CREAT | os.O_TRUNC | os.O_CLOEXEC, 0o600)
    with open(core, "rb") as raw, os.fdopen(out_fd, "wb") as out:
        for piece in iter(lambda: raw.read(PIECE), b""):
            written += out.write(packer.compress(piece))
            if written > most_bytes:
                break
        else:
            written += out.write(packer.flush())
    return None if written <= most_bytes else "over the %d-byte cap compressed; it was not kept" % most_bytes


def quillon_dump(dump_file, most_bytes, call_into=True):
    folder, name = os.path.split(dump_file)
    core = os.path.join(folder, "." + name + ".core")
    pid = gdb.selected_inferior().pid
    failure = None
    try:
        if pid <= 0:
            raise RuntimeError("the process is gone")
        # Made private before gdb writes it: it holds patient data, and gdb keeps the mode.
        os.close(os.open(core, os.O_WRONLY | os.O_CREAT | os.O_EXCL | os.O_CLOEXEC, 0o600))
        # Without calls into the process its untouched memory goes into the core as zeros.
        regions = untouched_regions(pid) if call_into else []
        kept_out = AnonymousOnly(pid)
        gdb.execute("set unwindonsignal on")
        advise(regions, DONT_DUMP)
        try:
            gdb.execute("gcore " + core, to_string=True)
        finally:
            advise(regions, DO_DUMP)
            kept_out.restore()
        if os.path.getsize(core) == 0:
            raise RuntimeError("gdb wrote no core")
        failure = compress(core, dump_file, most_bytes)
    except (gdb.error, OSError, RuntimeError) as e:
        failure = str(e)
    if os.path.exists(core):
        os.remove(core)
    if failure:
        if os.path.exists(dump_file):
            os.remove(dump_file)
        print("quillon-dump: the dump of process %d: %s" % (pid, failure))
