"""Runs a command with its standard error on a pipe that stops being read.

Usage: stderr_pipe.py closed|full LOG -- COMMAND...

The command takes this process's place (and so its pid); a reader forked off copies the
command's first line of standard error (the game's seed) to LOG, then:
  closed: closes the pipe's read end, as `| head -n 1` does once it has its line;
  full:   keeps the pipe open but never reads it again, shrunk to one page, and writes
          "standard error is full" to LOG once a line no longer fits; it goes with the
          command.
"""
import fcntl
import os
import signal
import sys
import termios
import time

F_SETPIPE_SZ = 1031
PAGE = 4096
LONGEST_LINE = 256   # of the game's log: a pipe with less room than this takes no more


def read_first_line(read_end):
    line = b""
    while not line.endswith(b"\n"):
        byte = os.read(read_end, 1)
        if not byte:
            break
        line += byte
    return line


def held(read_end):
    answer = fcntl.ioctl(read_end, termios.FIONREAD, b"\0\0\0\0")
    return int.from_bytes(answer, sys.byteorder)


def reader(mode, read_end, log_path, command_pid):
    with open(log_path, "ab", buffering=0) as log:
        log.write(read_first_line(read_end))
        if mode == "closed":
            os.close(read_end)
            return
        said = False
        while os.getppid() == command_pid:
            if not said and held(read_end) > PAGE - LONGEST_LINE:
                log.write(b"standard error is full\n")
                said = True
            time.sleep(0.05)


def main():
    mode, log_path = sys.argv[1], sys.argv[2]
    command = sys.argv[sys.argv.index("--") + 1:]
    read_end, write_end = os.pipe()
    if mode == "full":
        fcntl.fcntl(write_end, F_SETPIPE_SZ, PAGE)
    command_pid = os.getpid()
    if os.fork() == 0:
        os.close(write_end)
        reader(mode, read_end, log_path, command_pid)
        os._exit(0)
    os.close(read_end)
    os.dup2(write_end, 2)
    os.close(write_end)
    # Python ignores the signal of a closed pipe, and the command would inherit that.
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    os.execvp(command[0], command)


if __name__ == "__main__":
    main()
