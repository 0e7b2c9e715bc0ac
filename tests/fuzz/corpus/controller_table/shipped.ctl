; Controller models this installation knows.
; [TYPE]: the model list (c entries, keys 0 .. c-1) and the models chosen for a new document.
; [ID]: type code of each model, and the model of each type code.
; One section per model:
;   c       colour modes offered: 1 single; 2 single and two colours; 3 all three
;   S<i>    single colour: largest width for screen heights up to 16*i (D<i> two colours,
;           T<i> full colour); missing or below 1: that height is not offered
;   w       links offered, bits: 1 serial, 2 network, 4 GPRS, 8 USB disk
;   prg     programs per screen      p  regions per program
;   t       region kinds offered, bits: 1 subtitle, 2 image/text, 3 time, 4 dial,
;           5 multi-function, 6 timer, 7 sensor

[TYPE]
c=5
0=MN-4K8
1=MN-2K4
2=QV-R7
3=QV-F16
4=QV-U1
default=MN-4K8
default moudle=通用P10单红

[ID]
MN-4K8=17
MN-2K4=18
QV-R7=33
QV-F16=49
QV-U1=65
17=MN-4K8
18=MN-2K4
33=QV-R7
49=QV-F16
65=QV-U1

[MN-4K8]
c=3
S1=4096
S2=2048
S4=1024
S8=512
S16=256
D1=2048
D2=1024
D4=512
D8=256
T1=1024
T2=512
T4=256
T8=128
w=15
prg=12
p=8
t=254

[MN-2K4]
c=2
S1=2048
S2=1024
S4=512
S8=256
D1=1024
D2=512
D4=256
w=3
prg=8
p=4
t=94

[QV-R7]
c=3
S1=1024
S2=512
S4=256
D1=512
D2=256
D4=128
T1=512
T2=256
T4=128
w=11
prg=6
p=3
t=30

[QV-F16]
c=3
S2=4096
S4=2048
S8=1024
S16=512
S32=256
D2=2048
D4=1024
D8=512
D16=256
T2=1024
T4=512
T8=256
T16=128
w=15
prg=16
p=16
t=254

[QV-U1]
c=1
S1=512
S2=256
w=9
prg=4
p=2
t=14
