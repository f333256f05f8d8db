"""Files that one vehicle loads from another vehicle's folder. They are made
here, from the kit's families, whichever of the vehicles lands first, so a
vehicle never waits for another to find its sounds and pictures:

- the M62, the TEP70 and the VL80t show the VL82m's hand-brake pictures, the
  2TE10U the ChS4t's; the VL82m turns the ChS8's wheel picture, and the ChS8 shows the
  ChS4 KVR's compressor turning;
- the 2TE10U runs on the TEP70's "ezda.wav", the TEP70 idles on the M62's
  "diesel2.wav";
- the ED9m plays every sound from the ED4m's folder, the ChS2K three of the
  ChS7's, the EP1M the 2ES5K's; the ChS7 and ChS2K scrape their brakes with
  the ChS4's "brake_scr.wav" (made with the ChS4's sounds).

A vehicle's own generator may later make the same file again from the same
family; the names stay the program's.
"""

from assetkit import panel
from assetkit import sound as s
from assetkit import sound_kit as kit
from assetkit.paths import data_path


def pictures():
    files = {}
    for owner in ("vl82", "chs4t"):
        for n in (1, 2):
            for applied in (0, 1):
                files["data\\%s\\handbrake%d_%d.bmp" % (owner, n, applied)] = panel.hand_brake(applied == 1)
    files["data\\chs8\\koleso.bmp"] = panel.wheel()
    for frame in (1, 2, 3):
        files["data\\chs4kvr\\compressor%d.bmp" % frame] = panel.compressor(frame)
    return files


def electric_set(folder, seed, whistle, horn, fan_pitch):
    """The sound set of an electric locomotive or unit in its own folder."""
    return {
        folder + "ezda.wav": kit.running(seed),
        folder + "perestuk.wav": kit.rail_joint(seed + 1),
        folder + "svistok.wav": kit.whistle(whistle),
        folder + "tifon.wav": kit.horn(*horn),
        folder + "ted.wav": kit.traction_motor(seed + 2),
        folder + "tumbler.wav": kit.switch_click(seed + 3),
        folder + "compr.wav": kit.compressor(seed + 4),
        folder + "vent.wav": kit.fan(seed + 5, fan_pitch),
    }


def sounds():
    files = {}
    # ED4m: the multiple unit's own set, which the ED9m plays too.
    ed4m = "Data\\sound\\ed4m\\"
    files.update(electric_set(ed4m, 100, 1400, (350, 440), 300))
    files[ed4m + "doors.wav"] = kit.doors(110)
    del files[ed4m + "vent.wav"]
    # ChS7: the passenger locomotive's set, three of which the ChS2K plays.
    chs7 = "Data\\sound\\chs7\\"
    files.update(electric_set(chs7, 120, 1200, (320, 400), 180))
    files[chs7 + "bv.wav"] = kit.main_switch_on(130)
    files[chs7 + "ps.wav"] = kit.air_motor_puff(131)
    files[chs7 + "zhalusi.wav"] = kit.shutters(132)
    # 2ES5K: the freight locomotive's set, which the EP1M plays.
    es5k = "Data\\sound\\2es5k\\"
    files.update(electric_set(es5k, 140, 1100, (300, 380), 160))
    files[es5k + "gvon.wav"] = kit.main_switch_on(150)
    files[es5k + "gvoff.wav"] = kit.main_switch_off(151)
    files[es5k + "trans.wav"] = kit.transformer_hum(50)
    for name in ("perestuk.wav", "ted.wav"):
        del files[es5k + name]
    # Diesels: the TEP70's running sound, and the M62's middle notch band
    # (notches 6 to 10), which the TEP70 idles on.
    files["Data\\sound\\tep70\\ezda.wav"] = kit.running(160, 0.55, 29)
    files["Data\\sound\\m62\\diesel2.wav"] = kit.diesel(600, 161, 0.65)
    return files


def generate(out_dir, batch):
    for name, canvas in pictures().items():
        batch.save(canvas, data_path(out_dir, name))
    for name, samples in sounds().items():
        s.save_wav(data_path(out_dir, name), samples)
