"""A selection owner for the paste tests: it owns an X selection, serves a text in the forms it
is told to, in one piece or in parts (INCR), or stays silent, and writes down what it did, one
JSON object a line, so a test can see what a paste cost the owner.

    selection_owner.py LOG --text UNIT --count N [--selection CLIPBOARD|PRIMARY]
                       [--targets UTF8_STRING,STRING] [--part BYTES] [--silent | --late SECONDS]

The text is UNIT repeated N times. A request for a target outside --targets is refused. A text
longer than --part bytes goes in parts of --part bytes. A late owner answers each request
--late seconds after it came. The owner ends when it loses the selection."""
import argparse
import json
import sys
import time

from Xlib import X, Xatom, display
from Xlib.protocol import event as xevent


def main():
    options = argparse.ArgumentParser()
    options.add_argument("log")
    options.add_argument("--text", required=True)
    options.add_argument("--count", type=int, required=True)
    options.add_argument("--selection", default="CLIPBOARD")
    options.add_argument("--targets", default="UTF8_STRING,text/plain;charset=utf-8,STRING")
    options.add_argument("--part", type=int, default=65536)
    options.add_argument("--silent", action="store_true")
    options.add_argument("--late", type=float, default=0)
    args = options.parse_args()

    screen = display.Display()
    log = open(args.log, "a", buffering=1)

    def note(**what):
        log.write(json.dumps(what) + "\n")

    # A requestor may go away in the middle of a transfer: writing to its window then fails.
    screen.set_error_handler(lambda error, request: note(event="x error", code=error.code))

    atom = lambda name: screen.intern_atom(name)  # noqa: E731
    incr, targets_atom = atom("INCR"), atom("TARGETS")
    served = {atom(name): name for name in args.targets.split(",")}
    texts = {}

    def text_for(target_name):
        if target_name not in texts:
            encoding = "latin-1" if target_name == "STRING" else "utf-8"
            texts[target_name] = (args.text * args.count).encode(encoding)
        return texts[target_name]

    selection = atom(args.selection)
    window = screen.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent,
                                                X.InputOnly, X.CopyFromParent)
    window.set_selection_owner(selection, X.CurrentTime)
    screen.sync()
    if screen.get_selection_owner(selection) != window:
        note(event="not owner")
        return 1
    note(event="owner")

    transfers = {}  # requestor window id -> [requestor, property, target, data, sent]

    def answer(request, property_atom):
        notify = xevent.SelectionNotify(time=request.time, requestor=request.requestor,
                                        selection=request.selection, target=request.target,
                                        property=property_atom)
        request.requestor.send_event(notify)

    while True:
        happened = screen.next_event()
        if happened.type == X.SelectionClear:
            note(event="lost")
            return 0
        if happened.type == X.SelectionRequest:
            target = screen.get_atom_name(happened.target)
            note(event="request", target=target)
            if args.silent:
                continue
            time.sleep(args.late)
            property_atom = happened.property or happened.target
            if happened.target == targets_atom:
                happened.requestor.change_property(property_atom, Xatom.ATOM, 32,
                                                   [targets_atom, *served])
                answer(happened, property_atom)
            elif happened.target in served:
                data = text_for(target)
                if len(data) > args.part:
                    happened.requestor.change_attributes(
                        event_mask=X.PropertyChangeMask | X.StructureNotifyMask)
                    happened.requestor.change_property(property_atom, incr, 32, [len(data)])
                    transfers[happened.requestor.id] = [happened.requestor, property_atom,
                                                        happened.target, data, 0]
                    note(event="incremental", total=len(data))
                else:
                    happened.requestor.change_property(property_atom, happened.target, 8, data)
                    note(event="sent", bytes=len(data), total=len(data))
                answer(happened, property_atom)
            else:
                answer(happened, X.NONE)
            screen.flush()
        elif happened.type == X.PropertyNotify and happened.state == X.PropertyDelete:
            transfer = transfers.get(happened.window.id)
            if transfer is None or happened.atom != transfer[1]:
                continue
            requestor, property_atom, target, data, sent = transfer
            part = data[sent:sent + args.part]
            requestor.change_property(property_atom, target, 8, part)
            transfer[4] = sent + len(part)
            note(event="sent", bytes=transfer[4], total=len(data))
            if not part:
                del transfers[happened.window.id]
                note(event="finished")
            screen.flush()
        elif happened.type == X.DestroyNotify:
            transfer = transfers.pop(happened.window.id, None)
            if transfer is not None:
                note(event="abandoned", bytes=transfer[4], total=len(transfer[3]))


if __name__ == "__main__":
    sys.exit(main())
