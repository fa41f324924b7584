.\" Lembaran kerja Sejarah Tingkatan 2 in mm macros, sans-serif, dotted blanks printed as text.
.S 12 18
.fam H
.nh
.lg 0
.ad l
.nr Hb 7
.nr Hs 7
.PH ""
.PF "''Sejarah Tingkatan 2''"
.P
Nama: ................................................ Tingkatan: ....................
.SP 1
.DS C
.B "KESULTANAN MELAYU MELAKA"
Bab 3: Pengasasan dan Kegemilangan
.DE
.SP 1
.P
Arahan: Jawab semua soalan di ruang yang disediakan.
.AL 1
.LI
Siapakah yang mengasaskan Kesultanan Melayu Melaka?
.br
\&..........................................................................................................
.LI
Nyatakan dua faktor yang menyebabkan Melaka menjadi pelabuhan entrepot yang terkenal.
.br
(a) ......................................................................................................
.br
(b) ......................................................................................................
.LI
Apakah peranan Bendahara dalam sistem pemerintahan Melaka?
.br
\&..........................................................................................................
.br
\&..........................................................................................................
.LI
Padankan pembesar dengan tugasnya.
.SP 0.5
.TS
box tab(;);
lb | lb
l | lw(3i).
Pembesar;Tugas
_
Temenggung;
_
Laksamana;
_
Syahbandar;
.TE
.LI
Mengapakah pedagang dari China, India dan Arab datang ke Melaka?
.br
\&..........................................................................................................
.br
\&..........................................................................................................
.LE
.SP 1
.P
.I "Nilai murni: Apakah iktibar yang boleh kita pelajari daripada kegemilangan Melaka?"
.br
\&..........................................................................................................
