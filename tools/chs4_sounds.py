"""The ChS4's sounds: "Data\\sound\\chs4\\..." for its own and the
"Data\\sound\\..." files it shares with other electric locomotives. Each is
made so that it tells itself apart by ear: the compressor's slow thump, the
whistle's tone, the horn's low chord, the main switch's bang.
"""

from assetkit import sound as s
from assetkit import sound_kit as kit
from assetkit.paths import data_path

OWN = "Data\\sound\\chs4\\"
SHARED = "Data\\sound\\"


def sounds():
    return {
        OWN + "ezda.wav": kit.running(1),
        OWN + "perestuk.wav": kit.rail_joint(2),
        OWN + "brake_scr.wav": kit.brake_scrape(4),
        # The traction-motor fans, and the rectifier fans higher.
        SHARED + "ventTD.wav": kit.fan(5, 150, 0.8),
        SHARED + "ventVU.wav": kit.fan(6, 400, 0.55, 0.45, 0.06),
        SHARED + "gvon.wav": kit.main_switch_on(7),
        SHARED + "gvoff.wav": kit.main_switch_off(8),
        OWN + "svistok.wav": kit.whistle(1250),
        SHARED + "PSpshik.wav": kit.air_motor_puff(10),
        SHARED + "VspomKompr.wav": kit.auxiliary_compressor(11),
        SHARED + "trans.wav": kit.transformer_hum(50),
        OWN + "kompressor.wav": kit.compressor(12),
        OWN + "tifon.wav": kit.horn(330, 415),
        OWN + "ted.wav": kit.traction_motor(13),
        OWN + "tumbler.wav": kit.switch_click(14),
    }


def generate(out_dir, batch):
    del batch  # no pictures
    for name, samples in sounds().items():
        s.save_wav(data_path(out_dir, name), samples)
