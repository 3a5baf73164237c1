"""User-level rows of the error box: where it stands on the screen, and which
window takes the keys once it is gone."""

import os
import shutil

import rows
from rows import ERROR_TITLE, WINDOWS, centre_of, expect

# A message short enough that the box widens to its least width as it shows.
OVERFLOW_MESSAGE = "Heltalsspill."
LARGEST_POSITION = "2147483647"


def expect_centred_over(s, box, window, what):
    """The box's frame stands in the middle of the window's frame."""
    frame = s.d.frame_geometry(box)
    over = s.d.frame_geometry(window)
    off = [abs(a - b) for a, b in zip(centre_of(frame), centre_of(over))]
    expect(max(off) <= 1, f"{what}'s frame {frame} is not centred over {over}: off by {off}")


@rows.row("error-box.centred-over-the-moved-dialog")
def error_box_over_moved_dialog(s):
    """A run that overflows in a dialog the user dragged away from the middle of the
    screen: the error box stands centred over that dialog; Return closes it, the dialog
    is active again with its keys, and Escape leaves it."""
    d = s.d
    window = WINDOWS["units"]
    s.main()
    dialog = s.open(window, "keys")
    left, top = d.frame_geometry(dialog)[:2]
    d.drag_title_bar(dialog, -150, -100)
    s.wait_frame_at(dialog, (left - 150, top - 100), "the dragged dialog")
    s.fill(window)
    d.set_field("Position of first unit on map:", LARGEST_POSITION)
    d.set_field("Position of last unit on map:", LARGEST_POSITION)
    d.key("Return")
    s.expect_error_box(OVERFLOW_MESSAGE, window)
    box = d.wait_active(ERROR_TITLE)
    d.shot("error-box-over-the-dialog", area=d.frame_geometry(dialog))
    expect_centred_over(s, box, dialog, "the error box")
    d.key("Return")
    d.wait_showing(window.title)
    d.key("Escape")
    s.main()



# A program file's name from which the application title comes out wider than the
# error box's message: the box widens to its title as it shows.
LONG_PROGRAM_NAME = "cellforge-objects-for-the-scenario-files-of-the-whole-campaign"


@rows.row("error-box.centred-with-a-long-program-name")
def error_box_with_long_program_name(s):
    """The program file renamed so that the error box's title is wider than its message:
    the box still stands centred over the dialog, titled with that name."""
    d = s.d
    long_named = os.path.join(d.runtime, LONG_PROGRAM_NAME)
    shutil.copy2(s.options.program, long_named)
    log_name = os.path.splitext(os.path.basename(d.program_log))[0]
    d.stop_program()
    d.start_program(long_named, log_name=log_name)
    title = LONG_PROGRAM_NAME  # already in lower case after its first character
    window = WINDOWS["units"]
    s.main()
    dialog = s.open(window, "keys")
    s.fill(window)
    d.set_field("Position of first unit on map:", LARGEST_POSITION)
    d.set_field("Position of last unit on map:", LARGEST_POSITION)
    d.key("Return")
    box = d.wait_active(title)
    expect_centred_over(s, box, dialog, "the error box")
    d.key("Return")
    d.wait_showing(window.title)
